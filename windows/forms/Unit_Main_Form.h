#pragma once

#include "windows/platform/FormTable.h"

// The countdown window's form data.
const FormTable &mainFormData();
