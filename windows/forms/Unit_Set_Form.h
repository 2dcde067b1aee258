#pragma once

#include "windows/platform/FormTable.h"

// The settings dialog's form data.
const FormTable &setFormData();
