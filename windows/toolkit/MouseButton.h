#pragma once

enum class MouseButton { Left, Right, Middle };
