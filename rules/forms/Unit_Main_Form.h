#pragma once

#include "rules/forms/FormTable.h"

namespace forms {
// The countdown window's form data.
const FormTable &mainForm();
} // namespace forms
