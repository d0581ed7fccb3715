#pragma once

#include "platform/ui/StackLayout.h"
