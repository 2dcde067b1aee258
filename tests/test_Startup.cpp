#include "TestSupport.h"
class Placeholder : public QObject { Q_OBJECT };
ORVANDEL_TEST_MAIN(Placeholder)
#include "test_Startup.moc"
