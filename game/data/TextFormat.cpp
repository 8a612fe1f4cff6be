/*
 * Fills values into a text and describes how a text is built, both on top of one brace parser. The
 * parser classifies what starts at a '{' and, for a value or a choice, tells where it ends; the
 * callers jump past that, or else emit the brace alone and go on with the next character. Forms of
 * a choice go through the same functions again, so placeholders inside them work too. A form is a
 * view into the parsed text, which must outlive the parse result.
 */
#include "game/data/TextFormat.h"

#include <algorithm>
#include <cctype>

#include "game/data/PluralRules.h"

namespace tumble {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

size_t skipSpaces(std::string_view s, size_t at) {
  while (at < s.size() && s[at] == ' ') ++at;
  return at;
}

/// What starts at a '{': nothing of ours (the brace stays), a value, or a plural choice.
struct Brace {
  enum class Kind { Literal, Value, Choice, Broken } kind = Kind::Literal;
  int value = 0;
  size_t end = 0;  // one past the closing brace
  std::vector<std::pair<std::string, std::string_view>> forms;
  std::string problem;
};

Brace readBrace(std::string_view s, size_t open) {
  Brace b;
  size_t at = open + 1;
  // At most three digits are taken, so the value stays within 0 to 999 and can't overflow. In
  // "{1234}" the 4 is then neither "}" nor ",", and the brace stays literal.
  size_t digits = at;
  while (at < s.size() && isDigit(s[at]) && at - digits < 3) b.value = b.value * 10 + (s[at++] - '0');
  if (at == digits) return b;
  at = skipSpaces(s, at);
  if (at < s.size() && s[at] == '}') {
    b.kind = Brace::Kind::Value;
    b.end = at + 1;
    return b;
  }
  // Without a comma this is still plain text; from the comma on, a fault is reported as a broken
  // choice.
  if (at >= s.size() || s[at] != ',') return b;
  // `end` is still 0 in a broken result, so callers must not jump by it.
  auto broken = [&](std::string problem) {
    b.kind = Brace::Kind::Broken;
    b.problem = "the choice of {" + std::to_string(b.value) + "} " + std::move(problem);
    return b;
  };
  at = skipSpaces(s, at + 1);
  size_t word = at;
  while (at < s.size() && std::isalpha(static_cast<unsigned char>(s[at]))) ++at;
  if (s.substr(word, at - word) != "plural") return broken("is not \"plural\": plural is the one kind of choice");
  at = skipSpaces(s, at);
  if (at >= s.size() || s[at] != ',') return broken("wants a \",\" after \"plural\"");
  at = skipSpaces(s, at + 1);
  for (;;) {
    if (at >= s.size()) return broken("is not closed with \"}\"");
    if (s[at] == '}') break;
    size_t selector = at;
    if (s[at] == '=') {
      ++at;
      while (at < s.size() && isDigit(s[at])) ++at;
      if (at == selector + 1) return broken("wants a number after \"=\"");
    } else {
      while (at < s.size() && std::islower(static_cast<unsigned char>(s[at]))) ++at;
      if (at == selector)
        return broken("wants a category (one, few, many, other, ...) or \"=N\" at \"" +
                      std::string(s.substr(selector, 10)) + "\"");
    }
    std::string name(s.substr(selector, at - selector));
    at = skipSpaces(s, at);
    if (at >= s.size() || s[at] != '{') return broken("wants \"{\" after \"" + name + "\"");
    size_t start = ++at;
    // Counting starts inside the form's own brace, so a nested "{1}" goes to 2 and back to 1. The
    // loop leaves `at` one past the closing brace, hence the `at - 1` in the length below.
    int depth = 1;
    for (; at < s.size() && depth > 0; ++at) depth += s[at] == '{' ? 1 : s[at] == '}' ? -1 : 0;
    if (depth > 0) return broken("leaves the form \"" + name + "\" open");
    for (auto& [other, unused] : b.forms)
      if (other == name) return broken("gives \"" + name + "\" twice");
    b.forms.emplace_back(std::move(name), s.substr(start, at - 1 - start));
    at = skipSpaces(s, at);
  }
  // appendFormatted relies on this form as its last resort.
  if (std::none_of(b.forms.begin(), b.forms.end(), [](const auto& f) { return f.first == "other"; }))
    return broken("has no \"other\" form");
  b.kind = Brace::Kind::Choice;
  b.end = at + 1;
  return b;
}

// `hash` is the text of the choice's value while inside a form, and null outside, where "#" is an
// ordinary character. A nested choice passes its own value's text instead.
void appendFormatted(std::string& out, std::string_view format, std::initializer_list<TextArg> args,
                     const PluralRules* rules, const std::string* hash) {
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (c == '#' && hash) {
      out += *hash;
      continue;
    }
    if (c != '{') {
      out += c;
      continue;
    }
    Brace b = readBrace(format, i);
    bool known = b.value >= 0 && static_cast<size_t>(b.value) < args.size();
    if (b.kind == Brace::Kind::Value && known) {
      out += (args.begin() + b.value)->text;
      // The loop's ++i then lands just past the closing brace. The value went out as it is, so
      // braces in it are not expanded.
      i = b.end - 1;
    } else if (b.kind == Brace::Kind::Choice && known) {
      const TextArg& arg = *(args.begin() + b.value);
      std::string_view chosen;
      bool found = false;
      if (arg.count) {
        // All forms are searched for the exact count before the category, so for 1 the form "=1"
        // wins even when it is written after "one".
        std::string exact = "=" + std::to_string(*arg.count);
        std::string_view category = rules ? rules->categoryOf(*arg.count) : std::string_view("other");
        for (std::string_view wanted : {std::string_view(exact), category})
          for (auto& [name, form] : b.forms)
            if (!found && name == wanted) chosen = form, found = true;
      }
      // Reached by words, and by a count whose category has no form of its own.
      for (auto& [name, form] : b.forms)
        if (!found && name == "other") chosen = form, found = true;
      appendFormatted(out, chosen, args, rules, &arg.text);
      i = b.end - 1;
    } else {
      // Only the brace is copied and scanning goes on behind it, so a "{1}" inside a broken choice
      // is still filled in.
      out += c;
    }
  }
}

}  // namespace

std::string formatText(std::string_view format, std::initializer_list<TextArg> args, const PluralRules* rules) {
  std::string out;
  out.reserve(format.size() + 16);
  appendFormatted(out, format, args, rules, nullptr);
  return out;
}

TextShape shapeOf(std::string_view format) {
  TextShape shape;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '{') {
      shape.outline += format[i];
      continue;
    }
    Brace b = readBrace(format, i);
    switch (b.kind) {
      case Brace::Kind::Literal:
        shape.outline += '{';
        break;
      case Brace::Kind::Broken:
        if (shape.problem.empty()) shape.problem = b.problem;
        shape.outline += '{';
        break;
      case Brace::Kind::Value:
        shape.values.insert(b.value);
        shape.outline += "{" + std::to_string(b.value) + "}";
        i = b.end - 1;
        break;
      case Brace::Kind::Choice: {
        shape.values.insert(b.value);
        shape.outline += "{" + std::to_string(b.value) + "}";
        TextShape::Choice choice;
        choice.value = b.value;
        std::string count = "{" + std::to_string(b.value) + "}";
        for (auto& [name, form] : b.forms) {
          choice.selectors.push_back(name);
          std::string written;
          // Written out before the scan: in a choice on value 0, "# coins" becomes "{0} coins",
          // which the recursive call reads as an ordinary value.
          for (char c : form) written += c == '#' ? count : std::string(1, c);
          TextShape inner = shapeOf(written);
          // Of a nested choice only the values and the first problem are passed up; `choices`
          // lists the outer one.
          shape.values.insert(inner.values.begin(), inner.values.end());
          if (shape.problem.empty()) shape.problem = inner.problem;
          choice.forms.push_back(std::move(written));
        }
        shape.choices.push_back(std::move(choice));
        i = b.end - 1;
        break;
      }
    }
  }
  return shape;
}

}  // namespace tumble
