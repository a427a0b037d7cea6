/*
 * Describes each sound effect as a list of tones for the synthesiser. A table maps names to recipe
 * functions, and a recipe runs only when effectTones asks for its name, so each request builds a
 * fresh list. The recipes share a few helpers: some make a run of notes or a common shape, others
 * shift or layer finished lists. Start times and lengths are in seconds, counted from the start of
 * the whole effect. The pool effects are shifted by a short silence that must match the point from
 * which their player starts them.
 */
#include "core/sound/effect_recipes.h"

#include <cmath>
#include <functional>
#include <map>

namespace pikorin {

namespace {

using Tones = std::vector<Tone>;

// The parse result is dereferenced unchecked, so the name must be one that parseNote accepts; the
// callers here pass fixed note names.
double hz(const char* note) { return noteHz(*parseNote(note)); }
// Twelve semitones double the frequency and a negative n lowers it: semis(520, 3) is about 618 Hz,
// semis(520, -2) about 463 Hz.
double semis(double base, double n) { return base * std::exp2(n / 12.0); }

// Short notes one after another; the last one rings on for `lastLength`.
Tones arpeggio(std::initializer_list<const char*> notes, double step, Tone shape, double lastLength = 0) {
  Tones out;
  double at = shape.at;
  std::size_t i = 0;
  for (const char* n : notes) {
    // Each note copies the whole shape and replaces only its start and pitch, so an hz set in the
    // shape has no effect.
    Tone t = shape;
    t.at = at;
    t.hz = hz(n);
    // The counter is raised before the comparison, so it equals the size only on the last note. In
    // SE_select, E6 keeps the shape's 0.035 s and B6 gets 0.06 s; a lastLength of 0 leaves the
    // last note like the others.
    if (++i == notes.size() && lastLength > 0) t.length = lastLength;
    out.push_back(t);
    at += step;
  }
  return out;
}

// Takes its own copy and moves every tone by the same amount, so the spacing inside the effect is
// kept: with the pool lead-in, a coin's second note moves from 0.055 to 0.075 s.
Tones delayed(Tones tones, double seconds) {
  for (Tone& t : tones) t.at += seconds;
  return tones;
}

// The pools play their sounds from 20 ms in; this much silence leads into each, so the skip
// lands on the attack.
constexpr double kPoolLeadIn = 0.02;

// Layers two lists without shifting the second: its start times still count from the start of the
// effect. To follow the first list instead of sounding with it, the second must carry its own
// offset, as the explosion in SE_fall_missle does.
Tones append(Tones a, const Tones& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const Envelope kPluck{0.002, 0.12, 0.25, 0.08};
const Envelope kBell{0.002, 0.5, 0.0, 0.3};

// The classic coin: a quick note, then a fourth above it ringing out.
Tones coin(double first, double gain) {
  // The second note starts at 0.055 s, exactly when the first one's length ends. Five semitones
  // make the fourth, so B5 is followed by E6.
  return {{.wave = Wave::Square, .length = 0.055, .hz = first, .duty = 0.5, .gain = gain, .env = {0.001, 0.05, 0.9, 0.0}},
          {.wave = Wave::Square, .at = 0.055, .length = 0.22, .hz = semis(first, 5), .duty = 0.5, .gain = gain,
           .env = {0.001, 0.3, 0.0, 0.12}}};
}

// The coin pool climbs a G major scale.
const char* const kCoinSteps[] = {"G5", "A5", "B5", "C6", "D6", "E6", "F#6", "G6", "A6", "B6"};
// The tap chain climbs a pentatonic scale.
const char* const kRensaSteps[] = {"C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6"};
// The hits vary around one pitch so a stream of them does not drone.
const int kAtkOffsets[] = {0, 3, -2, 5, 1, -3, 4, 2};

Tones rensa(int k) {
  // k indexes the eight steps directly, so it must be 0 to 7. The square tone ends two semitones
  // above its start, so step 0 goes from C5 to the pitch of D5.
  const double h = hz(kRensaSteps[k]);
  return {{.wave = Wave::Square, .length = 0.035, .hz = h, .endHz = semis(h, 2), .duty = 0.125, .gain = 0.5,
           .env = {0.001, 0.04, 0.2, 0.05}},
          {.wave = Wave::Noise, .length = 0.012, .hz = 16000, .gain = 0.25, .env = {0.001, 0.012, 0.0, 0.005}}};
}

Tones atk(int k) {
  // k must be 0 to 7, one for each offset. It varies both layers: the noise value falls from 12000
  // to 7800 as k rises, while the square tone starts near 520 Hz and ends two octaves lower, at a
  // quarter of its start.
  const double h = semis(520, kAtkOffsets[k]);
  return {{.wave = Wave::Noise, .length = 0.05, .hz = 12000.0 - 600.0 * k, .gain = 0.55, .env = {0.001, 0.05, 0.0, 0.03},
           .lowpassHz = 6000},
          {.wave = Wave::Square, .length = 0.07, .hz = h, .endHz = h / 4, .duty = 0.25, .gain = 0.4,
           .env = {0.001, 0.07, 0.0, 0.02}}};
}

// The duration serves twice, as the tone's length and as a time in its envelope, so the fade
// scales with the length of the fall.
Tones fall(double fromHz, double toHz, double seconds, Wave wave, double gain) {
  return {{.wave = wave, .length = seconds, .hz = fromHz, .endHz = toHz, .duty = 0.5, .gain = gain,
           .env = {0.05, seconds, 0.8, 0.05}, .vibratoHz = 9, .vibratoCents = 25, .lowpassHz = 5000}};
}

// Both layers start at the given time, so a caller can place the blast after another sound. The
// low sine lasts half as long and is 1.2 times as strong: for SE_bom_big, 0.9 s of noise at gain
// 0.6 and 0.45 s of sine at 0.72.
Tones explosion(double at, double seconds, double gain) {
  return {{.wave = Wave::Noise, .at = at, .length = seconds, .hz = 5000, .endHz = 180, .gain = gain,
           .env = {0.002, seconds, 0.0, 0.2}, .lowpassHz = 3500},
          {.wave = Wave::Sine, .at = at, .length = seconds * 0.5, .hz = 110, .endHz = 32, .gain = gain * 1.2,
           .env = {0.002, seconds * 0.5, 0.0, 0.1}}};
}

// The table is built on the first call and then kept for the life of the program. The transparent
// comparison std::less<> lets find take a string_view without making a string first.
const std::map<std::string, std::function<Tones()>, std::less<>>& recipes() {
  static const std::map<std::string, std::function<Tones()>, std::less<>> table = [] {
    std::map<std::string, std::function<Tones()>, std::less<>> t;
    t["SE_select"] = [] {
      return arpeggio({"E6", "B6"}, 0.035, {.length = 0.035, .duty = 0.25, .gain = 0.45, .env = {0.001, 0.05, 0.5, 0.04}}, 0.06);
    };
    t["SE_cancel"] = [] {
      return arpeggio({"A5", "E5"}, 0.05, {.length = 0.05, .duty = 0.5, .gain = 0.4, .env = {0.001, 0.06, 0.5, 0.05}}, 0.08);
    };
    t["SE_soubi"] = [] {
      return append(arpeggio({"C6", "G6", "C7"}, 0.04, {.length = 0.04, .duty = 0.25, .gain = 0.4, .env = kPluck}, 0.18),
                    {{.wave = Wave::Triangle, .length = 0.2, .hz = hz("C5"), .gain = 0.35, .env = kPluck}});
    };
    t["SE_page"] = [] {
      return Tones{{.wave = Wave::Noise, .length = 0.12, .hz = 9000, .endHz = 2500, .gain = 0.5,
                    .env = {0.03, 0.1, 0.3, 0.05}, .lowpassHz = 2500},
                   {.wave = Wave::Triangle, .at = 0.09, .length = 0.03, .hz = hz("G5"), .gain = 0.25, .env = kPluck}};
    };
    t["SE_jump"] = [] {
      return Tones{{.length = 0.16, .hz = 260, .endHz = 1100, .duty = 0.25, .gain = 0.4, .env = {0.002, 0.16, 0.7, 0.05}}};
    };
    t["VO_enemy"] = [] {
      return Tones{{.wave = Wave::Saw, .length = 0.32, .hz = 190, .endHz = 85, .gain = 0.5, .env = {0.01, 0.3, 0.7, 0.08},
                    .vibratoHz = 28, .vibratoCents = 70, .lowpassHz = 1400},
                   {.length = 0.28, .hz = 95, .endHz = 60, .duty = 0.3, .gain = 0.25, .env = {0.01, 0.3, 0.6, 0.08},
                    .lowpassHz = 900}};
    };
    t["VO_warning"] = [] {
      Tones out;
      // Even steps sound at 880 Hz and odd ones at 660 Hz. A step of 0.14 s with a length of 0.12
      // s leaves a short gap between them; the last starts at 0.7 s.
      for (int i = 0; i < 6; ++i)
        out.push_back({.at = i * 0.14, .length = 0.12, .hz = i % 2 ? 660.0 : 880.0, .duty = 0.5, .gain = 0.4,
                       .env = {0.005, 0.1, 0.8, 0.02}, .vibratoHz = 12, .vibratoCents = 20});
      return out;
    };
    t["SE_1up"] = [] {
      return arpeggio({"E5", "G5", "E6", "C6", "D6", "G6"}, 0.07,
                      {.length = 0.065, .duty = 0.5, .gain = 0.4, .env = {0.001, 0.05, 0.7, 0.02}}, 0.16);
    };
    t["SE_animal"] = [] {
      return Tones{{.wave = Wave::Sine, .length = 0.09, .hz = 900, .endHz = 1700, .gain = 0.5, .env = {0.005, 0.1, 0.7, 0.03}},
                   {.wave = Wave::Sine, .at = 0.12, .length = 0.14, .hz = 1300, .endHz = 2100, .gain = 0.5,
                    .env = {0.005, 0.14, 0.7, 0.05}, .vibratoHz = 14, .vibratoCents = 60}};
    };
    t["SE_bird_start"] = [] {
      Tones out;
      // Each round pairs a chirp with a burst of noise 0.05 s later, before the next chirp comes
      // at 0.11 s: the third pair starts at 0.22 and 0.27 s.
      for (int i = 0; i < 3; ++i) {
        out.push_back({.wave = Wave::Sine, .at = i * 0.11, .length = 0.07, .hz = 2200, .endHz = 3300, .gain = 0.4,
                       .env = {0.003, 0.07, 0.5, 0.02}});
        out.push_back({.wave = Wave::Noise, .at = i * 0.11 + 0.05, .length = 0.05, .hz = 3000, .gain = 0.3,
                       .env = {0.01, 0.05, 0.0, 0.02}, .lowpassHz = 1500});
      }
      return out;
    };
    t["SE_bom_big"] = [] { return explosion(0, 0.9, 0.6); };
    t["SE_boyoyon"] = [] {
      return Tones{{.wave = Wave::Triangle, .length = 0.5, .hz = 180, .endHz = 520, .gain = 0.6,
                    .env = {0.005, 0.5, 0.6, 0.15}, .vibratoHz = 9, .vibratoCents = 250}};
    };
    t["SE_cheer"] = [] {
      const Tone shape{.length = 0.09, .duty = 0.5, .gain = 0.3, .env = {0.005, 0.1, 0.7, 0.1}, .vibratoHz = 6, .vibratoCents = 15};
      // Both voices move in steps of 0.1 s, so their notes sound in pairs, G5 over E5 first. The
      // second voice borrows only the envelope from shape and has no vibrato settings of its own.
      return append(append(arpeggio({"G5", "C6", "E6", "G6"}, 0.1, shape, 0.6),
                           arpeggio({"E5", "G5", "C6", "E6"}, 0.1, {.at = 0, .length = 0.09, .duty = 0.25, .gain = 0.2,
                                                                      .env = shape.env}, 0.6)),
                    {{.wave = Wave::Noise, .length = 0.9, .hz = 4000, .gain = 0.12, .env = {0.2, 0.5, 0.4, 0.3},
                      .lowpassHz = 2000}});
    };
    t["SE_clear"] = [] {
      const Tone shape{.length = 0.1, .duty = 0.5, .gain = 0.35, .env = {0.003, 0.08, 0.7, 0.05}};
      // The lower voice steps at 0.22 s, twice the upper voice's 0.11 s, so its three notes fall
      // under the upper notes 1, 3 and 5. The long last notes then finish almost together, the
      // upper one at 0.55 + 0.45 s and the lower one at 0.44 + 0.55 s.
      return append(arpeggio({"C5", "E5", "G5", "C6", "G5", "C6"}, 0.11, shape, 0.45),
                    arpeggio({"C4", "G4", "C5"}, 0.22, {.wave = Wave::Triangle, .length = 0.2, .gain = 0.4,
                                                          .env = {0.003, 0.1, 0.8, 0.05}}, 0.55));
    };
    t["SE_coin2"] = [] { return coin(hz("B5"), 0.35); };
    // Names count from 1 and the tables from 0, so SE_coin3_1 is G5 and SE_coin3_10 is B6. k is
    // captured by value because the recipe runs long after the loop has ended. The limits 10, 8
    // and 8 must match both the step tables and the series that GameSound loads.
    for (int k = 0; k < 10; ++k)
      t["SE_coin3_" + std::to_string(k + 1)] = [k] { return delayed(coin(hz(kCoinSteps[k]), 0.35), kPoolLeadIn); };
    for (int k = 0; k < 8; ++k) t["SE_rensa_" + std::to_string(k + 1)] = [k] { return delayed(rensa(k), kPoolLeadIn); };
    for (int k = 0; k < 8; ++k) t["SE_atk" + std::to_string(k + 1)] = [k] { return delayed(atk(k), kPoolLeadIn); };
    t["SE_exp_tame"] = [] {
      return Tones{{.wave = Wave::Saw, .length = 2.0, .hz = 110, .endHz = 880, .gain = 0.3, .env = {0.3, 1.7, 1.0, 0.3},
                    .vibratoHz = 7, .vibratoCents = 40, .lowpassHz = 2500},
                   {.wave = Wave::Noise, .length = 2.0, .hz = 2000, .endHz = 12000, .gain = 0.15,
                    .env = {0.5, 1.5, 1.0, 0.3}, .lowpassHz = 3000}};
    };
    // The explosion's start repeats the fall's length of 1.1 s, so the blast comes as the fall
    // ends; change both together.
    t["SE_fall_missle"] = [] { return append(fall(1800, 350, 1.1, Wave::Square, 0.3), explosion(1.1, 0.5, 0.45)); };
    t["SE_fall_colony"] = [] {
      return append(fall(900, 140, 1.4, Wave::Triangle, 0.5),
                    {{.wave = Wave::Noise, .length = 1.4, .hz = 600, .gain = 0.3, .env = {0.6, 0.8, 1.0, 0.1},
                      .lowpassHz = 500}});
    };
    t["SE_fall_fantasy"] = [] {
      // The six notes lie over the falling tone rather than after it: the last starts at 0.75 s
      // and ends at 0.87 s, within the fall's 1 s.
      return append(fall(2400, 600, 1.0, Wave::Sine, 0.4),
                    arpeggio({"E7", "B6", "G#6", "E6", "B5", "G#5"}, 0.15,
                             {.wave = Wave::Sine, .length = 0.12, .gain = 0.25, .env = kBell}));
    };
    t["SE_gousei_start"] = [] {
      return arpeggio({"C5", "E5", "G5", "B5", "D6", "F#6", "A6", "C7"}, 0.05,
                      {.wave = Wave::Square, .length = 0.05, .duty = 0.25, .gain = 0.3, .env = kBell,
                       .vibratoHz = 8, .vibratoCents = 15},
                      0.4);
    };
    t["SE_heart"] = [] {
      return arpeggio({"C6", "E6", "G6"}, 0.08,
                      {.wave = Wave::Sine, .length = 0.1, .gain = 0.45, .env = {0.01, 0.2, 0.5, 0.15},
                       .vibratoHz = 6, .vibratoCents = 20},
                      0.3);
    };
    t["SE_itemGet"] = [] {
      return arpeggio({"G5", "B5", "D6", "G6"}, 0.06, {.length = 0.06, .duty = 0.25, .gain = 0.4, .env = kPluck}, 0.35);
    };
    t["SE_kaidan"] = [] {
      return arpeggio({"C5", "D5", "E5", "F5", "G5"}, 0.06,
                      {.wave = Wave::Triangle, .length = 0.05, .gain = 0.5, .env = {0.002, 0.05, 0.4, 0.03}});
    };
    t["SE_kaisin"] = [] {
      // Uses the first pool hit without the lead-in, so the hit sounds at once together with the
      // falling square tone; the bell note joins 0.05 s later.
      return append(atk(0), {{.length = 0.12, .hz = 1400, .endHz = 260, .duty = 0.5, .gain = 0.45,
                              .env = {0.001, 0.12, 0.2, 0.04}},
                             {.wave = Wave::Sine, .at = 0.05, .length = 0.3, .hz = hz("E7"), .gain = 0.25, .env = kBell}});
    };
    t["SE_magic"] = [] {
      return arpeggio({"E7", "B6", "G#6", "E6", "G#6", "B6", "E7"}, 0.05,
                      {.wave = Wave::Sine, .length = 0.06, .gain = 0.35, .env = kBell, .vibratoHz = 10, .vibratoCents = 12},
                      0.3);
    };
    t["SE_oee"] = [] {
      return Tones{{.wave = Wave::Saw, .length = 0.7, .hz = 330, .endHz = 170, .gain = 0.45, .env = {0.02, 0.6, 0.8, 0.1},
                    .vibratoHz = 6, .vibratoCents = 120, .lowpassHz = 1800}};
    };
    t["SE_regi"] = [] {
      return Tones{{.wave = Wave::Noise, .length = 0.04, .hz = 8000, .gain = 0.4, .env = {0.001, 0.04, 0.0, 0.02}},
                   {.at = 0.06, .length = 0.08, .hz = hz("E7"), .duty = 0.25, .gain = 0.3, .env = kBell},
                   {.at = 0.14, .length = 0.3, .hz = hz("C7"), .duty = 0.25, .gain = 0.3, .env = kBell}};
    };
    t["SE_run"] = [] {
      Tones out;
      // Eight footfalls alternate between two noise settings, 1400 for even and 1800 for odd
      // steps; the last starts at 1.19 s.
      for (int i = 0; i < 8; ++i)
        out.push_back({.wave = Wave::Noise, .at = i * 0.17, .length = 0.04, .hz = i % 2 ? 1800.0 : 1400.0, .gain = 0.5,
                       .env = {0.002, 0.04, 0.0, 0.03}, .lowpassHz = 1200});
      return out;
    };
    t["SE_slot"] = [] {
      return arpeggio({"C6", "E6", "G6"}, 0.04, {.wave = Wave::Triangle, .length = 0.035, .gain = 0.5, .env = kPluck}, 0.12);
    };
    t["SE_stan"] = [] {
      return Tones{{.length = 0.7, .hz = 900, .endHz = 500, .duty = 0.25, .gain = 0.35, .env = {0.01, 0.6, 0.7, 0.1},
                    .vibratoHz = 7, .vibratoCents = 300}};
    };
    t["SE_syarara"] = [] {
      return arpeggio({"C6", "D6", "E6", "G6", "A6", "C7", "D7", "E7", "G7"}, 0.045,
                      {.wave = Wave::Sine, .length = 0.05, .gain = 0.3, .env = kBell}, 0.4);
    };
    t["SE_zinzya"] = [] {
      // A temple bell: a low strike with its inharmonic partials, ringing for seconds.
      const Envelope ring{0.003, 2.6, 0.0, 0.4};
      // The partials lie at 607.2 and 1188 Hz, not at whole multiples of 220. The higher a
      // partial, the shorter and quieter it is, so the low strike is left ringing alone at the
      // end.
      return Tones{{.wave = Wave::Sine, .length = 2.6, .hz = 220, .gain = 0.5, .env = ring},
                   {.wave = Wave::Sine, .length = 2.0, .hz = 220 * 2.76, .gain = 0.25, .env = ring},
                   {.wave = Wave::Sine, .length = 1.4, .hz = 220 * 5.4, .gain = 0.12, .env = ring},
                   {.wave = Wave::Noise, .length = 0.03, .hz = 5000, .gain = 0.2, .env = {0.001, 0.03, 0.0, 0.02}}};
    };
    return t;
  }();
  return table;
}

}  // namespace

// The list is copied once from the table's keys and follows their string order, not the order of
// definition: SE_coin3_10 comes before SE_coin3_2.
const std::vector<std::string>& effectNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& [name, recipe] : recipes()) out.push_back(name);
    return out;
  }();
  return names;
}

// An unknown name gives an empty list rather than an error. Both calls of recipes() return the
// same table, so the iterator may be compared with its end.
std::vector<Tone> effectTones(std::string_view name) {
  const auto it = recipes().find(name);
  return it == recipes().end() ? Tones{} : it->second();
}

}  // namespace pikorin
