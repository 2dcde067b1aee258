#include "platform/session/InputMethod.h"

void InputMethodOff::restore() const
{
    module.restore();
    modules.restore();
}
