#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/files.h"

namespace sashay {

class GlContext;

// What a program tells the engine about itself.
struct EngineSetup {
  std::string version;
  // The fonts and everything that loads by address come from here. A simulation with none has no text.
  Path contentDirectory;
  Path dataDirectory;
  // The phone services' overlay, if one was given.
  Path platformFile;
  // Scene 0 is loaded first.
  std::vector<Action> scenes;
  // Where the renderer draws; with none the simulation runs without GL, and nothing is drawn.
  GlContext* context = nullptr;
  // No sound device is asked for. Without one, the game is silent anyway.
  bool isSilent = false;
};

// The content folder that the build puts beside the program's own folder, wherever the program was started from.
Path ContentBesideProgram();

// Owns every engine system, and runs the frame. The systems are reached through their classes while it lives.
// It opens no window: whoever wants drawing makes the context first and lends it.
class Engine {
 public:
  static constexpr const char* kPreferencesFile = "prefs.json";
  static constexpr const char* kVersionKey = "version";

  explicit Engine(EngineSetup setup);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  // Quits, if that was not done; then the scene goes first, so that the last steps of its components still find
  // every system.
  ~Engine();

  // One frame, `seconds` after the last one began. A long stall counts as a third of a second at most.
  // `draw` false skips drawing, as for a playtest between its shots.
  void RunFrame(double seconds, bool draw = true);

  // Losing and regaining the player's attention: the game is told, and the save reaches the disk.
  void Pause(bool isPaused);
  bool IsPaused() const { return isPaused_; }
  // The last word before the engine goes: the game is told, and the save reaches the disk. Twice is harmless.
  void Quit();

 private:
  struct Systems;

  EngineSetup setup_;
  std::unique_ptr<Systems> systems_;
  bool isPaused_ = false, hasQuit_ = false;
};

}  // namespace sashay
