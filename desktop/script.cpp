/*
 * Turns the text of an input script into a list of timed steps. parse_script reads line by line,
 * strips '#' comments, splits words and checks each command's arguments with parse_int and
 * key_from_name. Wait times build up in a pending delay that the next added step carries. The
 * first bad line stops parsing with an error that names it.
 */
#include "desktop/script.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace desk {

namespace {

struct NamedKey {
  const char* name;
  SDLKey key;
};

// Looked up only after the single-character, keypad and function-key forms; some keys have two
// names.
const NamedKey kNamedKeys[] = {
    {"return", SDLK_RETURN}, {"enter", SDLK_RETURN}, {"escape", SDLK_ESCAPE},
    {"space", SDLK_SPACE}, {"tab", SDLK_TAB}, {"backspace", SDLK_BACKSPACE},
    {"delete", SDLK_DELETE}, {"up", SDLK_UP}, {"down", SDLK_DOWN},
    {"left", SDLK_LEFT}, {"right", SDLK_RIGHT}, {"pageup", SDLK_PAGEUP},
    {"pagedown", SDLK_PAGEDOWN}, {"home", SDLK_HOME}, {"end", SDLK_END},
    {"kp_enter", SDLK_KP_ENTER}, {"kp_plus", SDLK_KP_PLUS}, {"kp_minus", SDLK_KP_MINUS},
    {"lshift", SDLK_LSHIFT}, {"rshift", SDLK_RSHIFT}, {"lctrl", SDLK_LCTRL},
    {"rctrl", SDLK_RCTRL}, {"plus", SDLK_PLUS}, {"equals", SDLK_EQUALS},
    {"minus", SDLK_MINUS},
};

bool parse_int(const std::string& word, long lo, long hi, int* out) {
  if (word.empty()) return false;
  char* end = nullptr;
  errno = 0;
  // Base 10 only; the whole word must be consumed, and a value that strtol flags as out of range
  // through errno is refused like one outside lo..hi.
  long v = std::strtol(word.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
  *out = static_cast<int>(v);
  return true;
}

}  // namespace

SDLKey key_from_name(const std::string& name) {
  if (name.size() == 1) {
    char c = name[0];
    // Letters and digits have their ASCII codes as SDL 1.2 key values, so "a" becomes SDLK_a.
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return static_cast<SDLKey>(c);
  }
  if (name.size() == 3 && name.compare(0, 2, "kp") == 0 && name[2] >= '0' && name[2] <= '9')
    return static_cast<SDLKey>(SDLK_KP0 + (name[2] - '0'));
  // A lone "f" was already taken as the letter; "f0" or "f16" fail the range and fall through to
  // the table, where they are not found.
  if (name.size() >= 2 && name[0] == 'f') {
    int n;
    if (parse_int(name.substr(1), 1, 15, &n)) return static_cast<SDLKey>(SDLK_F1 + n - 1);
  }
  for (const NamedKey& k : kNamedKeys)
    if (name == k.name) return k.key;
  return SDLK_UNKNOWN;
}

bool parse_script(const std::string& text, std::vector<ScriptStep>* steps, std::string* error) {
  std::istringstream in(text);
  std::string raw;
  int line_no = 0;
  Uint32 pending_delay = 0;
  // Steps parsed before a failing line stay in the vector.
  steps->clear();

  auto fail = [&](const std::string& message) {
    *error = std::to_string(line_no) + ": " + message;
    return false;
  };
  auto add = [&](StepKind kind, int a, int b, const std::string& t) {
    ScriptStep s;
    s.delay = pending_delay;
    s.kind = kind;
    s.a = a;
    s.b = b;
    s.text = t;
    s.line = line_no;
    steps->push_back(s);
    // The accumulated wait belongs to this step alone; waits after the last command attach to no
    // step.
    pending_delay = 0;
  };

  while (std::getline(in, raw)) {
    ++line_no;
    std::string::size_type hash = raw.find('#');
    // Cuts at the first '#' anywhere, so no argument, not even a screenshot file name, can hold
    // one.
    if (hash != std::string::npos) raw.erase(hash);
    std::istringstream words(raw);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    const std::string& cmd = w[0];
    const size_t args = w.size() - 1;

    if (cmd == "wait") {
      int ms;
      if (args != 1 || !parse_int(w[1], 0, 3600000, &ms)) return fail("wait takes a time in ms");
      // Waits add up: "wait 100", "wait 50", "press 3" give the press a delay of 150.
      pending_delay += static_cast<Uint32>(ms);
    } else if (cmd == "press" || cmd == "release" || cmd == "button") {
      int b;
      if (args != 1 || !parse_int(w[1], 0, 18, &b)) return fail(cmd + " takes a button number 0..18");
      if (cmd != "release") add(StepKind::Press, b, 0, "");
      // The 100 ms lands in pending_delay between the two add calls, so the release carries it as
      // its delay.
      if (cmd == "button") pending_delay += 100;
      if (cmd != "press") add(StepKind::Release, b, 0, "");
    } else if (cmd == "keydown" || cmd == "keyup" || cmd == "key") {
      if (args != 1) return fail(cmd + " takes a key name");
      SDLKey k = key_from_name(w[1]);
      if (k == SDLK_UNKNOWN) return fail("unknown key '" + w[1] + "'");
      if (cmd != "keyup") add(StepKind::KeyDown, k, 0, "");
      if (cmd == "key") pending_delay += 100;
      if (cmd != "keydown") add(StepKind::KeyUp, k, 0, "");
    } else if (cmd == "move" || cmd == "mousedown" || cmd == "mouseup" || cmd == "tap") {
      int x, y;
      if (args != 2 || !parse_int(w[1], 0, 65535, &x) || !parse_int(w[2], 0, 65535, &y))
        return fail(cmd + " takes a pixel position X Y");
      if (cmd == "move") add(StepKind::Move, x, y, "");
      if (cmd == "mousedown" || cmd == "tap") add(StepKind::MouseDown, x, y, "");
      if (cmd == "tap") pending_delay += 50;
      if (cmd == "mouseup" || cmd == "tap") add(StepKind::MouseUp, x, y, "");
    } else if (cmd == "screenshot") {
      if (args != 1) return fail("screenshot takes a file name");
      add(StepKind::Screenshot, 0, 0, w[1]);
    } else if (cmd == "quit") {
      if (args != 0) return fail("quit takes no arguments");
      add(StepKind::Quit, 0, 0, "");
    } else {
      return fail("unknown command '" + cmd + "'");
    }
  }
  return true;
}

}  // namespace desk
