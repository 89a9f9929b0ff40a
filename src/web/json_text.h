// JSON text written as it goes: how the engine hands its window's plain values to the page.
#pragma once

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace tidora {

// Objects and arrays are opened and closed in order; inside an object every value follows its key.
// Commas go in by themselves.
class JsonText {
  public:
    JsonText& beginObject() { return open('{'); }
    JsonText& endObject() { return close('}'); }
    JsonText& beginArray() { return open('['); }
    JsonText& endArray() { return close(']'); }

    JsonText& key(std::string_view name)
    {
        string(name);
        text_ += ':';
        return *this;
    }

    JsonText& value(std::string_view text)
    {
        string(text);
        return *this;
    }
    JsonText& value(const char* text) { return value(std::string_view(text)); }

    // Finite numbers as the shortest text that reads back as the same double; anything else is null.
    JsonText& value(double number)
    {
        separate();
        if (!std::isfinite(number)) {
            text_ += "null";
            return *this;
        }
        std::array<char, 32> digits{};
        for (int precision = 15; precision <= 17; ++precision) {
            std::snprintf(digits.data(), digits.size(), "%.*g", precision, number);
            if (std::strtod(digits.data(), nullptr) == number)
                break;
        }
        text_ += digits.data();
        return *this;
    }
    JsonText& value(int number) { return value(static_cast<double>(number)); }

    JsonText& value(bool flag)
    {
        separate();
        text_ += flag ? "true" : "false";
        return *this;
    }

    JsonText& null()
    {
        separate();
        text_ += "null";
        return *this;
    }

    [[nodiscard]] const std::string& text() const { return text_; }

  private:
    // A comma before anything that follows a value in the same object or array.
    void separate()
    {
        if (!text_.empty() && text_.back() != '{' && text_.back() != '[' && text_.back() != ':')
            text_ += ',';
    }

    JsonText& open(char bracket)
    {
        separate();
        text_ += bracket;
        return *this;
    }

    JsonText& close(char bracket)
    {
        text_ += bracket;
        return *this;
    }

    // Quotes, backslashes and control characters escaped; everything else, UTF-8 included, as it is.
    void string(std::string_view text)
    {
        separate();
        text_ += '"';
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                text_ += '\\';
                text_ += c;
            } else if (byte < 0x20) {
                std::array<char, 8> escape{};
                std::snprintf(escape.data(), escape.size(), "\\u%04x", byte);
                text_ += escape.data();
            } else {
                text_ += c;
            }
        }
        text_ += '"';
    }

    std::string text_;
};

} // namespace tidora
