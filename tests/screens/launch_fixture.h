#pragma once

// The show's game (show_fixture.h) with what the home screen, the HUDs and the loading screen also reach: the
// toast and the keyboard.

#include <string>

#include "engine/core/input.h"
#include "show_fixture.h"

namespace sashay::test {

class LaunchTest : public ShowTest {
 protected:
  LaunchTest() {
    toast.popupTxt = &Label(toast.Owner(), "popupTxt");
    toast.Owner().SetActive(false);
    screens.msg = &toast;
  }
  // One frame in which the key went down.
  void FrameWithKey(char key) {
    input.ReportKey(key, true);
    input.BeginFrame();
    RunFrame();
    input.ReportKey(key, false);
    input.BeginFrame();
  }

  bool IsToastShown() const { return toast.Owner().IsActiveSelf(); }
  const std::string& ToastText() const { return toast.popupTxt->text; }

  Input input;
  MessagePopup& toast = Object::Create("Toast").Add<MessagePopup>();
};

}  // namespace sashay::test
