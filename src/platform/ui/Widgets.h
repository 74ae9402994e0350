// Every UI widget, for code that builds or reads whole screens.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchControl.h"
#include "platform/ui/TouchLook.h"
#include "platform/ui/TouchStick.h"
