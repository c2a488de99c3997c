#include "ServiceAnswerText.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

namespace wv {

namespace {

constexpr std::size_t MaxErrorTextBytes = 300;

// Runs of blanks, tabs and line ends as one blank, none at either end.
std::string OneLine(const std::string& text) {
  std::string line;
  for (const char c : text) {
    const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
    if (!blank)
      line += c;
    else if (!line.empty() && line.back() != ' ')
      line += ' ';
  }
  if (!line.empty() && line.back() == ' ')
    line.pop_back();
  return line;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The page's title, else its text with the tags, scripts and styles taken out.
std::string HtmlText(const std::string& page) {
  const std::string lower = Lower(page);
  if (const std::size_t open = lower.find("<title"); open != std::string::npos) {
    const std::size_t start = lower.find('>', open);
    const std::size_t end = start == std::string::npos ? start : lower.find("</title", start);
    if (end != std::string::npos) {
      std::string title = OneLine(page.substr(start + 1, end - start - 1));
      if (!title.empty())
        return title;
    }
  }
  std::string text;
  for (std::size_t at = 0; at < page.size();) {
    if (page[at] != '<') {
      text += page[at++];
      continue;
    }
    for (const char* skipped : {"<script", "<style"})
      if (lower.compare(at, std::char_traits<char>::length(skipped), skipped) == 0) {
        const std::string close = std::string("</") + (skipped + 1);
        const std::size_t end = lower.find(close, at);
        at = end == std::string::npos ? page.size() : end;
      }
    const std::size_t end = page.find('>', at);
    at = end == std::string::npos ? page.size() : end + 1;
    text += ' ';
  }
  return OneLine(text);
}

bool LooksLikeHtml(const std::string& body) {
  const std::size_t first = body.find_first_not_of(" \t\r\n");
  if (first == std::string::npos || body[first] != '<')
    return false;
  const std::string head = Lower(body.substr(first, 200));
  return head.starts_with("<!doctype html") || head.find("<html") != std::string::npos ||
         head.find("<head") != std::string::npos || head.find("<body") != std::string::npos;
}

// The "errors" member's words: each object's message, each plain string.
std::string ErrorList(const nlohmann::json& errors) {
  std::string text;
  for (const nlohmann::json& error : errors) {
    std::string one;
    if (error.is_string())
      one = error.get<std::string>();
    else if (error.is_object())
      if (const auto m = error.find("message"); m != error.end() && m->is_string())
        one = m->get<std::string>();
    if (!one.empty())
      text += (text.empty() ? "" : "; ") + one;
  }
  return text;
}

} // namespace

std::string ShownText(const std::string& text) {
  std::string shown = text.substr(0, std::min(text.size(), MaxErrorTextBytes));
  while (shown.size() < text.size() && !shown.empty() &&
         (static_cast<unsigned char>(text[shown.size()]) & 0xC0) == 0x80)
    shown.pop_back();
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20)
      c = ' ';
  return shown;
}

std::string ServiceErrorText(const std::string& body) {
  std::string text;
  const nlohmann::json error = nlohmann::json::parse(body, nullptr, false);
  if (error.is_object()) {
    if (const auto it = error.find("message"); it != error.end() && it->is_string())
      text = it->get<std::string>();
    else if (const auto errors = error.find("errors"); errors != error.end() && errors->is_array())
      text = ErrorList(*errors);
    if (const auto it = error.find("exception");
        text.empty() && it != error.end() && it->is_string())
      text = it->get<std::string>();
  }
  if (text.empty())
    text = LooksLikeHtml(body) ? HtmlText(body) : body;
  text = ShownText(OneLine(text));
  return text.empty() ? "(fara text)" : text;
}

} // namespace wv
