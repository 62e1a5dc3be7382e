/*
 * Splits tagged text into styled runs in one pass from left to right. Run cuts the text at '<' and
 * '>', hands what lies between to ApplyTag and sends the rest to AppendText, which stamps it with
 * the style that Current puts together. Opening tags push onto a stack or raise a counter, closing
 * tags undo that, and a sprite tag adds a run of its own. A refused tag leaves this state
 * untouched and is kept as text.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The cast is needed because isspace is undefined for negative values other than EOF, and UTF-8
// bytes beyond ASCII are negative where char is signed.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Strips one pair of matching quotes; the length check keeps a lone quote from counting as both
// ends. Spaces inside the quotes stay.
std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    return s;
}

bool StartsWithIgnoreCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && EqualsIgnoreCase(s.substr(0, prefix.size()), prefix);
}

// Holds the state of one parse: Run moves the runs out at the end, so a parser serves one text.
// The base style is kept by reference and the owner as a view, so what they refer to must outlive
// the parser.
class Parser {
public:
    Parser(const TextStyle& base, std::string_view owner) : m_base(base), m_owner(owner) {}

    std::vector<TextRun> Run(std::string_view text) {
        std::size_t i = 0;
        while (i < text.size()) {
            const std::size_t open = text.find('<', i);
            if (open == std::string_view::npos) {
                AppendText(text.substr(i));
                break;
            }
            AppendText(text.substr(i, open - i));
            const std::size_t close = text.find('>', open + 1);
            if (close == std::string_view::npos) {
                AppendText(text.substr(open));
                break;
            }
            const std::string_view tag = text.substr(open + 1, close - open - 1);
            if (ApplyTag(tag)) {
                i = close + 1;
            } else {
                // Not a tag after all: the '<' is text, and scanning goes on right after it ("<<b>x").
                AppendText(text.substr(open, 1));
                i = open + 1;
            }
        }
        return std::move(m_runs);
    }

private:
    // The innermost colour and size win. Bold is a count, so in "<b><b>x</b>y</b>" the y is still
    // bold, and a bold base cannot be switched off by a tag.
    TextStyle Current() const {
        TextStyle s = m_base;
        if (!m_colors.empty()) s.color = m_colors.back();
        if (!m_sizes.empty()) s.fontSize = m_sizes.back();
        s.bold = m_base.bold || m_bold > 0;
        s.italic = m_base.italic || m_italic > 0;
        return s;
    }

    // Joining equal styles also mends text that Run hands over in pieces: "a<x>b" arrives as "a",
    // "<" and "x>b" and ends up as one run.
    void AppendText(std::string_view text) {
        if (text.empty()) return;
        const TextStyle s = Current();
        if (!m_runs.empty()) {
            TextRun& last = m_runs.back();
            if (!last.IsSprite() && last.color == s.color && last.fontSize == s.fontSize && last.bold == s.bold &&
                last.italic == s.italic) {
                last.text.append(text);
                return;
            }
        }
        TextRun run;
        run.text = std::string(text);
        run.color = s.color;
        run.fontSize = s.fontSize;
        run.bold = s.bold;
        run.italic = s.italic;
        m_runs.push_back(std::move(run));
    }

    void Warn(std::string_view tag, std::string_view why) {
        std::string where = m_owner.empty() ? std::string() : " on '" + std::string(m_owner) + "'";
        log::Warning("Text" + where + ": " + std::string(why) + " in rich text tag '<" + std::string(tag) +
                     ">'; shown as text.");
    }

    // Returns false when `tag` is not a tag this parser applies (it then stays in the text).
    bool ApplyTag(std::string_view tag) {
        const std::string_view t = Trim(tag);
        if (t.empty()) return false;
        if (t.front() == '/') return CloseTag(Trim(t.substr(1)));
        if (EqualsIgnoreCase(t, "b")) {
            ++m_bold;
            return true;
        }
        if (EqualsIgnoreCase(t, "i")) {
            ++m_italic;
            return true;
        }
        if (StartsWithIgnoreCase(t, "color=")) {
            Color c;
            if (!ParseHexColor(Unquote(t.substr(6)), c)) {
                Warn(tag, "a colour that is not #rrggbb or #rrggbbaa");
                return false;
            }
            // Coloured parts fade along with the base: #ff000080 under a base alpha of 0.5 gives
            // 128 / 255 * 0.5, about 0.25.
            c.a *= m_base.color.a;
            m_colors.push_back(c);
            return true;
        }
        if (StartsWithIgnoreCase(t, "size=")) return OpenSize(tag, Unquote(t.substr(5)));
        if (StartsWithIgnoreCase(t, "sprite")) return Sprite(tag, t.substr(6));
        return false;
    }

    // Each kind of tag has its own state, so overlapping tags such as "<b><i>x</b></i>" close
    // without disturbing each other. With nothing open the result is false, which also keeps an
    // empty stack from being popped.
    bool CloseTag(std::string_view name) {
        if (EqualsIgnoreCase(name, "b") && m_bold > 0) {
            --m_bold;
            return true;
        }
        if (EqualsIgnoreCase(name, "i") && m_italic > 0) {
            --m_italic;
            return true;
        }
        if (EqualsIgnoreCase(name, "color") && !m_colors.empty()) {
            m_colors.pop_back();
            return true;
        }
        if (EqualsIgnoreCase(name, "size") && !m_sizes.empty()) {
            m_sizes.pop_back();
            return true;
        }
        return false;
    }

    bool OpenSize(std::string_view tag, std::string_view value) {
        const bool percent = !value.empty() && value.back() == '%';
        if (percent) value.remove_suffix(1);
        float v = 0.0f;
        // Written as !(v > 0) so that NaN is refused along with zero and negative numbers.
        if (!ParseFloat(value, v) || !(v > 0.0f) || !std::isfinite(v)) {
            Warn(tag, "a size that is not a positive number");
            return false;
        }
        // A percentage builds on the size in force: with a base of 32, 150% gives 48, and 50%
        // inside that gives 24.
        const float current = m_sizes.empty() ? m_base.fontSize : m_sizes.back();
        m_sizes.push_back(percent ? current * v / 100.0f : v);
        return true;
    }

    // `rest` is what follows "sprite": "=0", " index=0", " name=x", " name=\"x\"".
    bool Sprite(std::string_view tag, std::string_view rest) {
        if (rest.empty() || (rest.front() != '=' && !std::isspace(static_cast<unsigned char>(rest.front()))))
            return false;  // "<spriteful>" is some other word
        rest = Trim(rest);
        int index = -1;
        std::string name;
        if (!rest.empty() && rest.front() == '=') {
            if (!ParseInt(Unquote(rest.substr(1)), index) || index < 0) {
                Warn(tag, "a sprite index that is not a whole number of 0 or more");
                return false;
            }
        } else if (StartsWithIgnoreCase(rest, "index=")) {
            if (!ParseInt(Unquote(rest.substr(6)), index) || index < 0) {
                Warn(tag, "a sprite index that is not a whole number of 0 or more");
                return false;
            }
        } else if (StartsWithIgnoreCase(rest, "name=")) {
            // Everything after "name=" belongs to the name, inner spaces included, even without
            // quotes.
            name = std::string(Unquote(rest.substr(5)));
            if (name.empty()) {
                Warn(tag, "an empty sprite name");
                return false;
            }
        } else {
            Warn(tag, "a sprite without index= or name=");
            return false;
        }
        const TextStyle s = Current();
        TextRun run;
        run.color = Color(1.0f, 1.0f, 1.0f, m_base.color.a);
        run.fontSize = s.fontSize;
        run.bold = s.bold;
        run.italic = s.italic;
        run.spriteIndex = index;
        run.spriteName = std::move(name);
        // Added directly and not through AppendText, so neighbouring sprites stay separate runs.
        // One of index and name is set by now; the other still holds -1 or an empty string.
        m_runs.push_back(std::move(run));
        return true;
    }

    const TextStyle& m_base;
    std::string_view m_owner;
    std::vector<TextRun> m_runs;
    std::vector<Color> m_colors;
    std::vector<float> m_sizes;
    int m_bold = 0;
    int m_italic = 0;
};

}  // namespace

// In "#ff8000" the pair ff is 15 * 16 + 15 = 255, so 1.0; 80 is 128, about 0.502; 00 is 0; and
// alpha keeps its initial 1. The result is stored after the last pair has been checked, so a bad
// digit leaves `out` as it was.
bool ParseHexColor(std::string_view text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text.front() != '#') return false;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t c = 0; c * 2 + 1 < text.size(); ++c) {
        const int hi = HexDigit(text[1 + c * 2]);
        const int lo = HexDigit(text[2 + c * 2]);
        if (hi < 0 || lo < 0) return false;
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base, std::string_view owner) {
    return Parser(base, owner).Run(text);
}

}  // namespace engine
