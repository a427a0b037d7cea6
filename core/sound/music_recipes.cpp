/*
 * Builds the looping pieces from chord symbols and step patterns and hands them out by name.
 * piece() turns a chord list into bass and accompaniment lines through chordLine(), which spells
 * the tones as note names for the sequencer to parse again, while melody and drums are written out
 * as step text. songs() builds the whole table on first use, and musicNames() and musicSong() read
 * from it. Nothing is rendered here, so a mistyped melody or drum word only shows up when the
 * song's steps are split.
 */
#include "core/sound/music_recipes.h"

#include <map>
#include <sstream>
#include <stdexcept>

namespace pikorin {

namespace {

std::vector<std::string> words(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Spells with sharps, so a Bb root comes back as A#, which parseNote() reads as the same number.
// 60 gives index 0 and 60 / 12 - 1 = 4, so C4. Keep midi within 12 to 119, since parseNote() takes
// only octaves 0 to 8.
std::string noteName(int midi) {
  static const char* const kNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  return std::string(kNames[midi % 12]) + std::to_string(midi / 12 - 1);
}

// The chord's tones from its root up, in semitones.
std::vector<int> chordShape(const std::string& symbol, int& root, int octave) {
  // Reading symbol[1] of a one-letter chord yields the string's terminating null, so "C" needs no
  // length check here. The symbol must not be empty, which words() ensures. "F#m" at octave 2
  // becomes "F#2", MIDI 42.
  const auto rootNote = parseNote(symbol.substr(0, symbol[1] == '#' || symbol[1] == 'b' ? 2 : 1) + std::to_string(octave));
  if (!rootNote) throw std::invalid_argument("unknown chord \"" + symbol + "\"");
  root = *rootNote;
  const std::string rest = symbol.substr(symbol.size() > 1 && (symbol[1] == '#' || symbol[1] == 'b') ? 2 : 1);
  // A leading m lowers the third from 4 to 3 semitones, and a final 7 adds the tone 10 above the
  // root: Dm7 gives 0 3 7 10, G7 gives 0 4 7 10.
  std::vector<int> shape = rest.starts_with("m") ? std::vector<int>{0, 3, 7} : std::vector<int>{0, 4, 7};
  if (rest.ends_with("7")) shape.push_back(10);
  return shape;
}

// Gate and release together set how notes join: at 150 bpm a one-step note is held for 0.18 of its
// 0.2 seconds, and the 0.06 release then runs 0.04 into the next step.
Instrument lead(double duty, double gain = 0.22) {
  return {.wave = Wave::Square, .duty = duty, .env = {0.004, 0.12, 0.65, 0.06}, .gain = gain, .gate = 0.9,
          .vibratoHz = 5.5, .vibratoCents = 12};
}
Instrument softLead(double gain = 0.3) {
  return {.wave = Wave::Triangle, .env = {0.02, 0.2, 0.8, 0.15}, .gain = gain, .gate = 0.95, .vibratoHz = 5,
          .vibratoCents = 18};
}
Instrument bass(double gain = 0.34) {
  return {.wave = Wave::Triangle, .env = {0.003, 0.06, 0.85, 0.03}, .gain = gain, .gate = 0.9};
}
Instrument arp(double gain = 0.08) {
  return {.wave = Wave::Square, .duty = 0.125, .env = {0.002, 0.08, 0.3, 0.04}, .gain = gain, .gate = 0.5};
}
Instrument pad(double gain = 0.1) {
  return {.wave = Wave::Saw, .env = {0.15, 0.3, 0.7, 0.3}, .gain = gain, .gate = 1.0, .lowpassHz = 1200};
}

// One piece: the chords drive the bass and the accompaniment, the melody is written out.
Song piece(double bpm, std::string_view chords, std::string melody, Instrument melodyVoice, std::string_view bassPattern,
           std::string_view accompaniment, Instrument accompanimentVoice, int accompanimentOctave, std::string drums,
           double drumGain = 0.22) {
  // Two steps per beat make an eight-step pattern one bar of four beats. A pattern needs as many
  // steps as a melody bar, or the chords drift away from the tune.
  return {.bpm = bpm,
          .stepsPerBeat = 2,
          .voices = {{melodyVoice, std::move(melody)},
                     {bass(), chordLine(chords, bassPattern, 2)},
                     {accompanimentVoice, chordLine(chords, accompaniment, accompanimentOctave)}},
          .drums = std::move(drums),
          .drumGain = drumGain};
}

// Built once, on the first call. The std::less<> comparator lets find() take a string_view without
// making a string.
const std::map<std::string, Song, std::less<>>& songs() {
  static const std::map<std::string, Song, std::less<>> table = [] {
    std::map<std::string, Song, std::less<>> t;
    const char* upbeatDrums = "k h s h k k s h";
    // Eight chords times eight pattern steps give 64, matching the eight melody bars, and the drum
    // line repeats every eight steps. At 0.2 seconds a step the loop lasts 12.8 seconds. The two
    // melody literals join without a space, so the closing | of the first is what separates the
    // words at the seam.
    t["BGM_battle"] = piece(150, "C G Am F C G F G",
                            "E5 - G5 - C6 - B5 A5 | G5 - - - D5 - G5 - | A5 - C6 - E6 - D6 C6 | C6 - A5 - F5 - A5 - |"
                            "G5 - E5 G5 C6 - E6 - | D6 - B5 - G5 - B5 D6 | C6 - A5 - F5 A5 C6 - | B5 - D6 - G5 - - -",
                            lead(0.25), "0 . 0 2 3 . 2 .", "0 1 2 3 2 1 0 1", arp(), 4, upbeatDrums);
    t["BGM_game2"] = piece(156, "G Em C D G Em C D",
                           "D5 G5 B5 D6 - B5 G5 - | E5 - G5 B5 E6 - D6 - | C6 - E6 - C6 B5 A5 G5 | A5 - - - F#5 - D5 - |"
                           "B5 - G5 - E5 - G5 B5 | C6 - - E6 - D6 C6 - | D6 - A5 - F#5 A5 D6 - | G5 - - - - - . .",
                           lead(0.5, 0.18), "0 0 2 2 3 3 2 2", "2 0 1 2 3 2 1 0", arp(), 4, upbeatDrums);
    t["BGM_game3"] = piece(144, "Dm Bb C F Dm Bb C A",
                           "D5 - F5 A5 - F5 D5 - | A#4 D5 F5 - A#5 - A5 - | G5 - E5 - C5 E5 G5 - | A5 - - C6 - A5 F5 - |"
                           "D6 - C6 - A5 - F5 A5 | A#5 - A5 - F5 - D5 F5 | E5 - G5 - C6 - E5 G5 | C#5 - E5 - A5 - - -",
                           lead(0.25), "0 . 0 . 2 . 3 .", "0 2 3 2 1 2 3 2", arp(), 4, "k h s h k h s o");
    t["BGM_boss"] = piece(168, "Am Am F G Am Am E E",
                          "A5 - A5 C6 B5 - A5 - | E5 - - A5 G5 - E5 - | F5 - A5 - C6 - A5 - | B5 - D6 - G5 - B5 - |"
                          "A5 C6 E6 - D6 C6 B5 A5 | C6 - E6 - A6 - - - | G#5 - B5 - E6 - D6 - | B5 - G#5 - E5 - - -",
                          lead(0.5, 0.2), "0 3 0 3 0 3 0 3", "0 1 2 0 1 2 0 1", arp(0.07), 4, "k h s h k k s s", 0.25);
    t["BGM_god"] = piece(132, "Dm Gm A Dm Bb C A A",
                         "D5 - - - A5 - - - | G5 - A#5 - D6 - - - | C#6 - - - E6 - A5 - | D6 - - - - - F5 A5 |"
                         "A#5 - - - D6 - F6 - | E6 - - C6 - G5 - - | A5 - C#6 - E6 - G6 - | F6 - E6 - C#6 - A5 -",
                         {.wave = Wave::Square, .duty = 0.5, .env = {0.01, 0.2, 0.75, 0.1}, .gain = 0.2, .gate = 0.95,
                          .vibratoHz = 6, .vibratoCents = 22},
                         "0 0 0 0 0 0 2 2", "0 - - - 1 - - -", pad(), 3, "k . s . k k s .");
    // The empty drum string leaves the piece without percussion; the other lines set its length.
    t["BGM_game_over"] = piece(76, "Am F C E Am F Dm E",
                               "E5 - - - C5 - A4 - | F5 - - - A4 - C5 - | G5 - - - E5 - C5 - | G#4 - - - B4 - - - |"
                               "A5 - - - E5 - C5 - | F5 - E5 - C5 - A4 - | D5 - F5 - A5 - F5 - | E5 - - - - - . .",
                               softLead(), "0 - - - - - - -", "0 - - - - - - -", pad(0.08), 3, "");
    t["BGM_shop"] = piece(118, "F Dm Bb C F Dm Gm C",
                          "F5 . A5 . C6 - A5 . | D5 . F5 . A5 - F5 . | A#5 - A5 - G5 - F5 - | G5 - - - C5 - E5 G5 |"
                          "A5 . C6 . F6 - C6 . | A5 . F5 . D5 - F5 . | G5 - A#5 - D6 - A#5 - | C6 - - - - - . .",
                          lead(0.25, 0.2), "0 . 2 . 0 . 2 .", ". 1 . 2 . 1 . 2", arp(0.09), 4, "k . s . k . s h", 0.18);
    t["BGM_gacha"] = piece(160, "E C#m A B E C#m A B",
                           "B4 E5 G#5 B5 E6 - B5 - | C#6 - G#5 - E5 - G#5 - | A5 - C#6 - E6 - C#6 - | D#6 - B5 - F#5 - B5 - |"
                           "E6 - D#6 - C#6 - B5 - | C#6 - E6 - G#6 - E6 - | A6 - F#6 - E6 - C#6 - | D#6 - F#6 - B6 - - -",
                           lead(0.25, 0.18), "0 3 0 3 0 3 0 3", "0 1 2 3 4 3 2 1", arp(0.07), 4, "k h s h k h s o");
    t["BGM_ranking"] = piece(112, "Bb Eb F Bb Gm Eb F F",
                             "A#4 - D5 - F5 - - - | G5 - F5 - D#5 - G5 - | F5 - - A5 - C6 - - | A#5 - - - F5 - D5 - |"
                             "G5 - A#5 - D6 - - - | C6 - A#5 - G5 - D#5 - | F5 - A5 - C6 - D#6 - | D6 - - - C6 - - -",
                             lead(0.5, 0.2), "0 . 2 . 0 . 2 .", "0 2 3 . 0 2 3 .", arp(0.08), 4, "k . s . k k s .");
    // Digit 3 depends on the chord here: the bass on C climbs C2 E2 G2 C3, while A7 has a fourth
    // tone and gives A2 C#3 E3 G3.
    t["BGM_casino"] = piece(126, "C A7 Dm G7 C A7 Dm7 G7",
                            "E5 - G5 E5 C6 - A5 - | G5 - E5 - C#5 - E5 - | F5 - A5 F5 D6 - C6 - | B5 - G5 - F5 - D5 - |"
                            "E5 G5 C6 - E6 - D6 C6 | A5 - C#6 - E6 - G6 - | F6 - D6 - A5 - F5 - | G5 - B5 - D6 - - .",
                            lead(0.25, 0.18), "0 - 1 - 2 - 3 -", ". 0 . 1 . 2 . 3", arp(0.08), 4, "k h . s . h k s", 0.18);
    t["BGM_monster"] = piece(100, "Em C Em B Em C Em B",
                             "E5 - - G5 - - F#5 - | E5 - - C5 - - . . | E5 - - B5 - - A5 - | G5 - F#5 - D#5 - - - |"
                             "E6 - - D6 - - B5 - | C6 - - G5 - - E5 - | B4 - E5 - G5 - B5 - | A5 - F#5 - D#5 - B4 -",
                             softLead(0.32), "0 - - 0 - - 2 -", "0 2 4 2 0 2 4 2", arp(0.06), 4, "k . . h . . s .", 0.2);
    t["BGM_staff"] = piece(96, "G D Em C G D C D",
                           "B4 - D5 - G5 - - - | F#5 - - - A5 - - - | G5 - - E5 - - B4 - | C5 - - - E5 - G5 - |"
                           "B5 - A5 - G5 - D5 - | F#5 - - - A5 - D6 - | E5 - - - G5 - C6 - | A5 - - - F#5 - - -",
                           softLead(), "0 - - - 2 - - -", "0 2 3 2 0 2 3 2", arp(0.06), 4, "k . h . . . h .", 0.15);
    return t;
  }();
  return table;
}

}  // namespace

// Walks the pattern once per chord, so the line has chords times pattern steps; an empty list or
// pattern gives an empty line. An unknown chord root throws from chordShape().
std::string chordLine(std::string_view chords, std::string_view pattern, int octave) {
  std::string line;
  const auto steps = words(pattern);
  for (const std::string& symbol : words(chords)) {
    int root = 0;
    const std::vector<int> shape = chordShape(symbol, root, octave);
    for (const std::string& s : steps) {
      if (!line.empty()) line += ' ';
      if (s.size() == 1 && s[0] >= '0' && s[0] <= '9') {
        const int i = s[0] - '0';
        const int n = static_cast<int>(shape.size());
        // The remainder picks the tone and the quotient the octave: digit 5 on G7 at octave 4 is
        // 67 + 4 + 12 = 83, B5, while on a plain G it is 67 + 7 + 12 = 86, D6.
        line += noteName(root + shape[i % n] + 12 * (i / n));
      } else {
        line += s;
      }
    }
  }
  return line;
}

// The names come out in the map's sorted order, not the order in which the table lists them.
const std::vector<std::string>& musicNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& [name, song] : songs()) out.push_back(name);
    return out;
  }();
  return names;
}

// Returns a copy, so a caller can change the song without touching the table.
std::optional<Song> musicSong(std::string_view name) {
  const auto it = songs().find(name);
  if (it == songs().end()) return std::nullopt;
  return it->second;
}

}  // namespace pikorin
