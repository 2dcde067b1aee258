#include "windows/app/Startup.h"

#include "rules/Texts.h"
#include "windows/forms/Unit_Main.h"
#include "windows/forms/Unit_Set.h"
#include "windows/platform/Application.h"

namespace {
// The global is set before the create-handler runs, so the handler may reach its own window through it.
template <class Form> void createForm(Form *&global)
{
    global = new Form;
    global->FormCreate();
}
} // namespace

void startUp()
{
    Application::initialize();
    Application::setTitle(texts::ApplicationTitle);
    createForms();
    Application::clearIcon();
}

void createForms()
{
    createForm(frmMain);
    createForm(frmSet);
}

void destroyForms()
{
    delete frmSet;
    frmSet = nullptr;
    delete frmMain;
    frmMain = nullptr;
}
