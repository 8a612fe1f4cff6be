/*
 * Reads the glossary from JSON and tests texts against it. Glossary::parse turns the entries into
 * terms whose patterns are already in small letters, and reports what it can't use as (path,
 * problem) pairs. Glossary::check and Glossary::avoided hand a text and a term's patterns to
 * firstMatch, which splits the text into small-letter words, or searches it directly for a pattern
 * with Chinese characters. Words are compared byte by byte, so patterns have to go through lowered
 * first: readWords does that while parsing, and Glossary::mentions does it for its own argument.
 */
#include "game/data/Glossary.h"

#include <algorithm>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace tumble {

namespace {

// The code point starting at byte `i` of `s`, and the length of its UTF-8 sequence.
uint32_t codePointAt(std::string_view s, size_t i, size_t& length) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
  unsigned char lead = b(0);
  // The high bits of the lead byte give the length: 110 for two bytes, 1110 for three, 11110 for
  // four. Any other byte counts as one, so the length is at least 1 and the loops that add it
  // always move on.
  length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  // A sequence cut off by the end of the text is read as a single byte, so b never reaches past
  // the end.
  if (i + length > s.size()) length = 1;
  switch (length) {
    case 2:
      // The bytes C3 BC give (0x03 << 6) | 0x3C = 0xFC, the letter ü.
      return ((lead & 0x1Fu) << 6) | (b(1) & 0x3Fu);
    case 3:
      return ((lead & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
    case 4:
      return ((lead & 0x07u) << 18) | ((b(1) & 0x3Fu) << 12) | ((b(2) & 0x3Fu) << 6) | (b(3) & 0x3Fu);
    default:
      return lead;
  }
}

// The reverse of codePointAt: takes the shortest form that holds the value, so 0xFC becomes C3 BC
// again.
void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The small letter of the Latin, Greek and Cyrillic capitals the six languages write.
uint32_t smallLetter(uint32_t cp) {
  if (cp >= 'A' && cp <= 'Z') return cp + 32;
  if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 32;
  // An even code here moves to the next one: U+0106 (Ć) becomes U+0107 (ć).
  if (cp >= 0x100 && cp <= 0x17F && cp % 2 == 0) return cp + 1;
  if (cp >= 0x391 && cp <= 0x3A9) return cp + 32;
  if (cp >= 0x410 && cp <= 0x42F) return cp + 32;
  if (cp >= 0x400 && cp <= 0x40F) return cp + 80;
  return cp;
}

// Figures and hyphens are not letters, so they end a word: "Gratis-Münzen" gives "gratis" and
// "münzen". Chinese characters are left out too, which is why firstMatch handles their patterns
// apart.
bool isWordLetter(uint32_t cp) {
  return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') ||
         (cp >= 0xC0 && cp <= 0x24F && cp != 0xD7 && cp != 0xF7) || (cp >= 0x370 && cp <= 0x3FF) ||
         (cp >= 0x400 && cp <= 0x52F);
}

bool isHan(uint32_t cp) { return (cp >= 0x3400 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF); }

std::string lowered(std::string_view s) {
  std::string out;
  for (size_t i = 0, length = 1; i < s.size(); i += length) appendUtf8(out, smallLetter(codePointAt(s, i, length)));
  return out;
}

/// The words of `text` (runs of Latin, Greek or Cyrillic letters), in small letters.
std::vector<std::string> wordsOf(std::string_view text) {
  // The last entry is the word being built. A separator opens a new one only when the last holds
  // something, so a run of separators adds no empty words.
  std::vector<std::string> words(1);
  for (size_t i = 0, length = 1; i < text.size(); i += length) {
    uint32_t cp = codePointAt(text, i, length);
    if (isWordLetter(cp))
      appendUtf8(words.back(), smallLetter(cp));
    else if (!words.back().empty())
      words.emplace_back();
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

bool hasHan(std::string_view s) {
  for (size_t i = 0, length = 1; i < s.size(); i += length)
    if (isHan(codePointAt(s, i, length))) return true;
  return false;
}

// Both sides must already be in small letters. A star at either end is cut off and the rest
// compared: "falle*" against "fallen" compares the first five bytes with "falle".
bool wordMatches(const std::string& word, std::string_view pattern) {
  bool anyStart = !pattern.empty() && pattern.front() == '*';
  bool anyEnd = pattern.size() > 1 && pattern.back() == '*';
  std::string_view core = pattern.substr(anyStart, pattern.size() - anyStart - anyEnd);
  if (anyStart && anyEnd) return word.find(core) != std::string::npos;
  if (anyEnd) return word.compare(0, core.size(), core) == 0;
  // The size check comes first: for a shorter word the start position would wrap around and
  // compare would throw.
  if (anyStart) return word.size() >= core.size() && word.compare(word.size() - core.size(), core.size(), core) == 0;
  return word == core;
}

/// The first word of `text` that one of `patterns` matches, or empty.
std::string firstMatch(std::string_view text, const std::vector<std::string>& patterns) {
  std::vector<std::string> words;
  bool split = false;
  // Patterns are tried in their own order, so the result belongs to the first pattern that
  // matches, not to the earliest word of the text. The text is split once, when a pattern without
  // Chinese characters first needs it.
  for (const std::string& pattern : patterns) {
    if (hasHan(pattern)) {
      if (text.find(pattern) != std::string_view::npos) return pattern;
      continue;
    }
    if (!split) words = wordsOf(text), split = true;
    for (const std::string& word : words)
      if (wordMatches(word, pattern)) return word;
  }
  return {};
}

std::string shownWords(const std::vector<std::string>& patterns) {
  std::string out;
  for (const std::string& p : patterns) {
    std::string word = p;
    word.erase(std::remove(word.begin(), word.end(), '*'), word.end());
    out += (out.empty() ? "" : ", ") + word;
  }
  return out;
}

using Problems = std::vector<std::pair<std::string, std::string>>;

std::vector<std::string> readWords(const nlohmann::json& j, const std::string& path, Problems& problems) {
  std::vector<std::string> out;
  if (!j.is_array() || j.empty()) {
    problems.emplace_back(path, "expected a list of one or more words");
    return out;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    // An empty string or one of stars alone is refused, since the pattern "*" would match any
    // word. The other words of the list are kept.
    if (!j[i].is_string() || j[i].get<std::string>().find_first_not_of('*') == std::string::npos)
      problems.emplace_back(path + "/" + std::to_string(i), "expected a word");
    else
      out.push_back(lowered(j[i].get<std::string>()));
  }
  return out;
}

std::map<std::string, std::vector<std::string>, std::less<>> readByLanguage(const nlohmann::json& j,
                                                                            const std::string& path,
                                                                            Problems& problems) {
  std::map<std::string, std::vector<std::string>, std::less<>> out;
  if (!j.is_object()) {
    problems.emplace_back(path, "expected an object of language code to words");
    return out;
  }
  // A code gets its entry even when its words can't be read, so readTerm does not report it as
  // missing as well.
  for (auto& [code, words] : j.items()) out[code] = readWords(words, path + "/" + code, problems);
  return out;
}

Glossary::Term readTerm(const std::string& name, bool verb, const nlohmann::json& j, const std::string& path,
                        const std::vector<std::string_view>& languages, Problems& problems) {
  Glossary::Term term;
  term.name = name;
  term.verb = verb;
  if (!j.is_object()) {
    problems.emplace_back(path, "expected an object with \"en\" and \"words\"");
    return term;
  }
  for (auto& [key, value] : j.items()) {
    if (key == "en") {
      term.english = readWords(value, path + "/en", problems);
    } else if (key == "words") {
      term.words = readByLanguage(value, path + "/words", problems);
    } else if (key == "avoid") {
      term.avoid = readByLanguage(value, path + "/avoid", problems);
    } else if (key == "mayOmit") {
      if (!value.is_array()) problems.emplace_back(path + "/mayOmit", "expected a list of keys");
      // A value that is no list is replaced by an empty one: a loop over a JSON string would visit
      // the string itself and take it as a key.
      for (auto& k : value.is_array() ? value : nlohmann::json::array())
        if (k.is_string()) term.mayOmit.insert(k.get<std::string>());
    } else {
      problems.emplace_back(path + "/" + key, "unknown key (en, words, avoid, mayOmit)");
    }
  }
  if (!j.contains("en")) problems.emplace_back(path + "/en", "missing: the English words of the term");
  // English is exempt because its words come from "en", where wordsIn takes them from.
  for (std::string_view code : languages)
    if (code != "en" && !term.words.count(code))
      problems.emplace_back(path + "/words/" + std::string(code), "missing: the term's word in that language");
  return term;
}

const std::vector<std::string>& wordsIn(const Glossary::Term& term, std::string_view language) {
  static const std::vector<std::string> none;
  if (language == "en") return term.english;
  auto it = term.words.find(language);
  return it == term.words.end() ? none : it->second;
}

}  // namespace

Glossary Glossary::parse(std::string_view json, const std::vector<std::string_view>& languages, Problems& problems) {
  Glossary glossary;
  // With exceptions off, text that isn't JSON gives a discarded value, which fails is_object and
  // is reported below like any other wrong value.
  nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
  if (!j.is_object()) {
    problems.emplace_back("/", "not a JSON object of \"nouns\" and \"verbs\"");
    return glossary;
  }
  for (auto& [key, value] : j.items()) {
    if (key == "nouns" || key == "verbs") {
      if (!value.is_object()) {
        problems.emplace_back("/" + key, "expected an object of English word to term");
        continue;
      }
      for (auto& [name, term] : value.items())
        glossary.terms.push_back(readTerm(name, key == "verbs", term, "/" + key + "/" + name, languages, problems));
    } else {
      problems.emplace_back("/" + key, "unknown key (nouns, verbs)");
    }
  }
  return glossary;
}

bool Glossary::mentions(std::string_view text, std::string_view pattern) {
  return !firstMatch(text, {lowered(pattern)}).empty();
}

std::vector<std::string> Glossary::check(std::string_view key, std::string_view english, std::string_view text,
                                         std::string_view language) const {
  std::vector<std::string> out;
  for (const Term& term : terms) {
    const char* kind = term.verb ? "verb" : "noun";
    const std::vector<std::string>& words = wordsIn(term, language);
    // The word is demanded only where the language has one, the key may not omit it and the
    // English text names the term. An empty `english` names no term, so only the test for
    // ruled-out words can then report.
    if (!words.empty() && !term.mayOmit.count(key) && !firstMatch(english, term.english).empty() &&
        firstMatch(text, words).empty())
      out.push_back("renders the " + std::string(kind) + " \"" + term.name + "\" without the glossary's word (" +
                    shownWords(words) + ")");
    // This test looks at neither the English text nor mayOmit: a ruled-out word is reported
    // wherever it stands, and one term can give both lines.
    if (auto it = term.avoid.find(language); it != term.avoid.end())
      if (std::string found = firstMatch(text, it->second); !found.empty())
        out.push_back("\"" + found + "\" is not the glossary's word for the " + kind + " \"" + term.name + "\" (" +
                      shownWords(words) + ")");
  }
  return out;
}

// Gives at most one word per term, since firstMatch stops at its first hit. A word split from the
// text comes in small letters, as "objekt (prop)".
std::vector<std::string> Glossary::avoided(std::string_view text, std::string_view language) const {
  std::vector<std::string> out;
  for (const Term& term : terms)
    if (auto it = term.avoid.find(language); it != term.avoid.end())
      if (std::string found = firstMatch(text, it->second); !found.empty())
        out.push_back(found + " (" + term.name + ")");
  return out;
}

}  // namespace tumble
