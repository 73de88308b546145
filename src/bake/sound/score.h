#pragma once

// A score: one piece of music or one sound, written as text (content/music/<name>.txt, content/sounds/<slot>.txt).
//
//   # A comment runs to the end of its line (a "#" after a space or at the start; "F#4" is a note).
//   tempo 116            beats (quarter notes) per minute
//   meter 4              beats per bar (4 when absent)
//   key F major          the key, for the reader: a note name and "major" or "minor"
//   loop                 the piece loops: what rings past its end is folded back onto its start
//   downbeat 14          a bar begins this many seconds in, where the form's ">" stands (the dance starts there);
//                        what the form puts before second 0 is cut
//   dance Dance_1        the dance that this song is for
//   slot bgSound         the sound slot that plays this piece (a sound's slot is its file name)
//   volume 0.8           the slot's volume
//   level -17            loudness in dB of full scale, the mean power of its louder stretches (-17 when absent)
//   tail 3               seconds rendered past the end for notes to ring out (3 when absent)
//   swing 0.1            how far each second sixteenth of a grid is late, in sixteenths (0 when absent)
//
//   track lead program 81 volume 90 pan 64 reverb 40 chorus 0 gate 0.9    a General MIDI program; the rest optional
//   track drums drums volume 100                                           the percussion channel
//   track fx noise volume 100                                              voices made in code (noise_voices.h)
//
//   section verse 4      a section of four bars, holding lines until the next section
//   lead E5:1 D5:1/2 C5 | A4:2 r:2     notes (C4 is middle C), "r" rests, "C4+E4+G4" sounds together, "<Am7>"
//                                      is a chord by name; ":d" holds for d beats (a number or a fraction) and stays
//                                      until changed; "!" plays a note louder, "?" softer, "'" short; "v90" sets
//                                      the velocity; "( ... )*3" repeats; "|" marks a bar line and must fall on one
//   drums kick x...x...x...x...        a grid of sixteenths: "x" a hit, "X" accented, "o" soft, "-" holds the
//                                      hit before (for voices that last), "." nothing, "|" for the eye
//   form intro verse*2 > chorus turn   the sections in order
//
// A line of a track runs from the start of its section; lines of the same track and voice follow one another;
// what is shorter than the section repeats to fill it, and what is longer is an error.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sashay::bake {

enum class TrackKind { Melodic, Drums, Noise };

struct ScoreTrack {
  std::string name;
  TrackKind kind = TrackKind::Melodic;
  int channel = 0;  // The MIDI channel; 9 for drums.
  int program = 0, volume = 100, pan = 64, reverb = 40, chorus = 0;
  double gate = 0.9;  // The part of its length that a note sounds.
};

// One note or hit, in beats from the start of the form.
struct ScoreEvent {
  int track = 0;
  double beat = 0, beats = 0;
  int key = 60;  // MIDI note; for a drum, its General MIDI percussion note.
  int velocity = 100;
  std::string voice;  // A noise track's voice.
};

struct Score {
  std::string file;
  double tempo = 120;
  int meter = 4;
  std::string key;
  bool isLoop = false;
  std::optional<double> downbeat;
  std::string dance, slot;
  double volume = 1, level = -17, tail = 3, swing = 0;
  std::vector<ScoreTrack> tracks;
  std::vector<ScoreEvent> events;  // In order of time.
  double beats = 0;                // The whole form.
  double markBeat = 0;             // Where ">" stands in the form.

  double SecondsPerBeat() const { return 60.0 / tempo; }
  // Where beat 0 of the form falls, in seconds: before 0 when the downbeat cuts into the form.
  double StartSeconds() const { return downbeat ? *downbeat - markBeat * SecondsPerBeat() : 0.0; }
  double EndSeconds() const { return StartSeconds() + beats * SecondsPerBeat(); }
  // The moment of the form's ">": the downbeat where the dance starts.
  double MarkSeconds() const { return StartSeconds() + markBeat * SecondsPerBeat(); }
};

// Throws RecipeError "file:line: field: what is wrong".
Score ParseScore(std::string_view text, const std::string& file);

}  // namespace sashay::bake
