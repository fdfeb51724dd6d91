/*
 * Turns values into text and back, and answers small geometry, time and platform questions, with
 * no state kept between calls. Logging flows from the local clock through the time stamp and line
 * builders to the engine log; the builders take the time as a parameter, so a fixed time gives a
 * fixed line. Colours go out as hex digits for the log's tags and come back through a separate
 * reader. Bad input is handled in two ways: the vector parser and the pixel grid rotation throw
 * std::invalid_argument, while the colour reader and the screen-to-world lookup return a fallback
 * value.
 */
#include "utils/TorvoUtils.h"

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Md5.h"
#include "engine/net/HttpClient.h"
#include "engine/portable/NumberText.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include <glm/geometric.hpp>

namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own struct, whereas localtime shares one static buffer that
    // another thread could overwrite.
    localtime_r(&now, &local);
    return local;
}

// Changes ASCII letters only and ignores the locale, so colour names and hex digits read the same
// on every machine.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Equal lengths are what make b[i] valid in the loop below.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// Returns 0 to 15, or -1 for a character that is no hex digit; HexToColor tests for the negative
// value before using the digit.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The result is a view into the caller's text, not a copy, so it must not outlive that text. Text
// made only of blanks comes back empty.
std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Parses one component; whole is the complete input and serves only the error message, so the
// exception quotes what the caller passed and not just the fragment.
float ParseFloat(std::string_view part, std::string_view whole) {
    part = Trim(part);
    if (!part.empty() && part.front() == '+') part.remove_prefix(1);
    const std::optional<float> value = Engine::ParseFloat(part);
    if (!value) throw std::invalid_argument("not a 2-vector: \"" + std::string(whole) + "\"");
    return *value;
}

// Unity's Vector2.Angle: degrees in [0, 180], 0 when either vector is zero.
float AngleBetween(const glm::vec2& from, const glm::vec2& to) {
    // Multiplying the squared lengths first gives the product of both lengths with a single square
    // root.
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) return 0.f;
    // Rounding can push the quotient of two parallel vectors just past 1 or -1, where acos returns
    // NaN; the clamp prevents that.
    const float cosine = std::clamp(glm::dot(from, to) / denominator, -1.f, 1.f);
    return std::acos(cosine) * 57.29578f;
}

} // namespace

// --- Logging -----------------------------------------------------------------

// The game's own commentary (start-up, screen measurements) is for its developers: debug level.
void TorvoUtils::Log(std::string_view message) { Engine::Log::Debug(LogLine(LocalNow(), message)); }

void TorvoUtils::Log(std::string_view message, const glm::vec4& color) {
    Engine::Log::Debug(LogLine(LocalNow(), message, color));
}

void TorvoUtils::LogError(std::string_view message) { Engine::Log::Error(message); }

std::string TorvoUtils::TimeStamp() { return TimeStamp(LocalNow()); }

std::string TorvoUtils::TimeStamp(const std::tm& time) {
    char text[48];
    // tm_mon counts from 0, so March is 2 and prints as 03.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d:%02d", time.tm_hour, time.tm_min, time.tm_sec,
                  time.tm_mon + 1);
    return text;
}

std::string TorvoUtils::LogLine(const std::tm& time, std::string_view message) {
    std::string line = TimeStamp(time);
    line += ": ";
    line += message;
    return line;
}

std::string TorvoUtils::LogLine(const std::tm& time, std::string_view message, const glm::vec4& color) {
    std::string line = TimeStamp(time);
    line += ": <color=#";
    line += RGBToHex(color);
    line += ">";
    line += message;
    line += "</color>";
    return line;
}

// --- Colours -------------------------------------------------------------------

std::string TorvoUtils::GetHex(int dec) { return std::string(1, kHexDigits[std::clamp(dec, 0, 15)]); }

std::string TorvoUtils::RGBToHex(const glm::vec4& color) {
    std::string hex;
    hex.reserve(6);
    for (int channel = 0; channel < 3; ++channel) {
        // The channel becomes 0 to 255 and is split into sixteens and a remainder. For 0.5, v is
        // 127.5: high is 7 and the remainder 15.5 rounds to 16, so the carry below gives "80".
        const float v = std::clamp(color[channel], 0.f, 1.f) * 255.f;
        int high = static_cast<int>(std::floor(v / 16.f));
        int low = static_cast<int>(std::nearbyint(std::fmod(v, 16.f)));
        // A remainder of 15.5 or more rounds up to 16, which is no digit: carry
        // it into the high digit so the pair is the channel's nearest byte
        // value (v <= 255 keeps the high digit at most F after the carry).
        if (low == 16) {
            low = 0;
            ++high;
        }
        hex += GetHex(high);
        hex += GetHex(low);
    }
    return hex;
}

glm::vec4 TorvoUtils::HexToColor(std::string_view hex) {
    struct Named {
        std::string_view name;
        glm::vec4 color;
    };
    // HTML values, so "green" and "gray" are the half-intensity web colours.
    static const Named kNames[] = {
        {"red", {1.f, 0.f, 0.f, 1.f}},        {"green", {0.f, 128.f / 255.f, 0.f, 1.f}},
        {"blue", {0.f, 0.f, 1.f, 1.f}},       {"white", {1.f, 1.f, 1.f, 1.f}},
        {"black", {0.f, 0.f, 0.f, 1.f}},      {"yellow", {1.f, 1.f, 0.f, 1.f}},
        {"cyan", {0.f, 1.f, 1.f, 1.f}},       {"magenta", {1.f, 0.f, 1.f, 1.f}},
        {"gray", {128.f / 255.f, 128.f / 255.f, 128.f / 255.f, 1.f}},
        {"grey", {128.f / 255.f, 128.f / 255.f, 128.f / 255.f, 1.f}},
        {"clear", {0.f, 0.f, 0.f, 0.f}},
    };
    // This equals the value of the name "clear", so a caller cannot tell unreadable text from a
    // deliberate "clear".
    const glm::vec4 unreadable{0.f, 0.f, 0.f, 0.f};

    if (!hex.empty() && hex.front() == '#') {
        const std::string_view digits = hex.substr(1);
        // Besides fixing the format, this keeps the length even, so digits[i + 1] below stays in
        // range.
        if (digits.size() != 6 && digits.size() != 8) return unreadable;
        // Alpha starts at 1, so six digits give an opaque colour and only a fourth pair replaces
        // it.
        glm::vec4 color{0.f, 0.f, 0.f, 1.f};
        for (std::size_t i = 0; i < digits.size(); i += 2) {
            const int high = HexValue(digits[i]);
            const int low = HexValue(digits[i + 1]);
            if (high < 0 || low < 0) return unreadable;
            // Pair i / 2 selects the channel: in "#FF8000", i = 2 reads "80" as 8 * 16 + 0 = 128
            // and sets green to 128 / 255.
            color[static_cast<int>(i / 2)] = static_cast<float>(high * 16 + low) / 255.f;
        }
        return color;
    }
    // Text without a leading '#' is compared with names only, so "FF0000" is unreadable here.
    for (const Named& named : kNames)
        if (EqualsIgnoreCase(hex, named.name)) return named.color;
    return unreadable;
}

// Callers rely on getting the colour back as it is, whatever the name suggests.
glm::vec4 TorvoUtils::GetColorWithAlphaZero(const glm::vec4& color) { return color; }

// --- Geometry ------------------------------------------------------------------

glm::vec2 TorvoUtils::Abs(const glm::vec2& v) { return {std::fabs(v.x), std::fabs(v.y)}; }

glm::vec3 TorvoUtils::Vector3From(float param) { return {param, param, param}; }

glm::vec3 TorvoUtils::RoundVector(const glm::vec3& vector) {
    return {std::nearbyint(vector.x), std::nearbyint(vector.y), std::nearbyint(vector.z)};
}

glm::vec3 TorvoUtils::FindPointInRadius(const glm::vec3& center, float radius, float t) {
    // t is in degrees and is converted for cos and sin; t = 90 lands at center + (0, radius, 0),
    // apart from rounding.
    const float radians = t * 0.017453292f;
    return center + glm::vec3(radius * std::cos(radians), radius * std::sin(radians), 0.f);
}

glm::vec3 TorvoUtils::GetProjectionPointRay(const glm::vec3& point, const glm::vec3& origin, const glm::vec3& end) {
    const glm::vec3 d = end - origin;
    const float length2 = glm::dot(d, d);
    // A line through one point has no direction; its nearest point is that point.
    if (length2 == 0.f) return origin;
    // The fraction along d is not clamped, so the result may lie beyond either point. With origin
    // (0,0,0), end (2,0,0) and point (6,1,0) it is 12 / 4 = 3, giving (6,0,0).
    return origin + d * (glm::dot(point - origin, d) / length2);
}

glm::vec3 TorvoUtils::GetProjectionPointSegment(const glm::vec3& point, const glm::vec3& origin,
                                                const glm::vec3& end) {
    const glm::vec3 d = end - origin;
    const float along = glm::dot(point - origin, d);
    // This also catches coincident ends: d is then zero, along is 0, and the function returns
    // before the division below.
    if (along <= 0.f) return origin;
    const float length2 = glm::dot(d, d);
    // Both values carry the same factor, the length of d, so they compare without a square root.
    // With the segment (0,0,0) to (2,0,0) and point (6,1,0), 12 >= 4 returns end.
    if (along >= length2) return end;
    return origin + d * (along / length2);
}

// With y pointing up, this holds when b lies counter-clockwise of a by less than half a turn: a =
// (0,1), b = (-1,0) gives -1. Parallel vectors give 0 and so false.
bool TorvoUtils::IsLeft(const glm::vec2& a, const glm::vec2& b) { return a.y * b.x - a.x * b.y < 0.f; }

float TorvoUtils::CalculateRotation(const glm::vec2& direction) {
    // AngleBetween has no sign, so a second angle, to (-1, 0), decides the side. Direction (1, 0)
    // is 90 degrees from up and 180 from left, giving -90; a zero direction gives 0.
    const float angle = AngleBetween(direction, {0.f, 1.f});
    return AngleBetween(direction, {-1.f, 0.f}) < 90.f ? angle : -angle;
}

// --- Text and time -------------------------------------------------------------

std::vector<std::string> TorvoUtils::GetLinesFromFile(const std::string& file) {
    // Text assets are named like other assets, without extension ("Names"
    // is Names.txt); a name that carries its extension is used as it stands.
    const std::size_t lastPart = file.find_last_of('/');
    // The search for a dot starts after the last slash, so a dot in a folder name does not count
    // as an extension: "v1.2/Names" still gets ".txt".
    const bool hasExtension = file.find('.', lastPart == std::string::npos ? 0 : lastPart + 1) != std::string::npos;
    const std::string text = Engine::Assets::LoadText(hasExtension ? file : file + ".txt");
    std::vector<std::string> lines;
    std::size_t start = 0;
    // start may equal the size after a final line break; that last piece is empty and skipped. The
    // next start is past the size, which ends the loop, also for an empty text.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        // The '\r' goes before the emptiness test, so a blank line with a CRLF ending is dropped
        // too.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

std::string TorvoUtils::Md5Sum(std::string_view strToEncrypt) { return Engine::Md5Hex(strToEncrypt); }

glm::vec2 TorvoUtils::StringToVector2(std::string_view sVector) {
    std::string_view body = Trim(sVector);
    // Brackets are removed only as a pair; a lone one stays in the text and reaches the number
    // parser.
    if (body.size() >= 2 && body.front() == '(' && body.back() == ')') body = body.substr(1, body.size() - 2);
    const std::size_t comma = body.find(',');
    if (comma == std::string_view::npos) throw std::invalid_argument("not a 2-vector: \"" + std::string(sVector) + "\"");
    std::string_view second = body.substr(comma + 1);
    // Anything from a second comma on is ignored, so "(1, 2, 3)" reads as (1, 2). Without a second
    // comma, find returns npos and substr keeps the whole rest.
    second = second.substr(0, second.find(','));
    return {ParseFloat(body.substr(0, comma), sVector), ParseFloat(second, sVector)};
}

std::string TorvoUtils::MyEscapeURL(std::string_view url) {
    std::string escaped;
    // The worst case is three characters for each input byte, so the text never has to grow in the
    // loop.
    escaped.reserve(url.size() * 3);
    for (const char c : url) {
        // Plain char may be signed; as a negative value, a UTF-8 byte above 127 would give a wrong
        // index into kHexDigits.
        const auto byte = static_cast<unsigned char>(c);
        // Separators such as '/', ':' and '&' are not in this set, so "a/b c" becomes "a%2Fb%20c".
        // Pass a single value, not a complete address whose structure must survive.
        const bool unreserved = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' ||
                                byte == '*';
        if (unreserved) {
            escaped += c;
        } else if (byte == ' ') {
            // Form encoding writes a space as "+" and the final step turns
            // every "+" into "%20"; a literal "+" is already %2B by then, so
            // only spaces end up as "%20".
            escaped += "%20";
        } else {
            escaped += '%';
            escaped += kHexDigits[byte >> 4];
            escaped += kHexDigits[byte & 0xF];
        }
    }
    return escaped;
}

std::string TorvoUtils::FormatTime(std::chrono::duration<double> t) {
    const double totalSeconds = std::max(0.0, t.count());
    // The cast drops the fraction, so 59.9 seconds reads "59s".
    const auto whole = static_cast<std::int64_t>(totalSeconds);
    const std::int64_t seconds = whole % 60;
    const std::int64_t minutes = whole / 60 % 60;
    // This remainder suits only the texts that also show days or stay under one day. The "Nh"
    // branch uses whole / 3600 instead: 86400 seconds gives "24h", where this value is 0. At 90061
    // seconds the text is "1d 1h".
    const std::int64_t hours = whole / 3600 % 24;
    const std::int64_t days = whole / 86400;
    char text[64];
    if (totalSeconds < 60.0)
        std::snprintf(text, sizeof text, "%llds", static_cast<long long>(seconds));
    else if (totalSeconds < 3600.0)
        std::snprintf(text, sizeof text, "%lldm %llds", static_cast<long long>(minutes),
                      static_cast<long long>(seconds));
    else if (totalSeconds < 86400.0)
        std::snprintf(text, sizeof text, "%lldh %lldm", static_cast<long long>(hours),
                      static_cast<long long>(minutes));
    else if (totalSeconds <= 25.0 * 3600.0)
        std::snprintf(text, sizeof text, "%lldh", static_cast<long long>(whole / 3600));
    else
        std::snprintf(text, sizeof text, "%lldd %lldh", static_cast<long long>(days), static_cast<long long>(hours));
    return text;
}

std::int32_t TorvoUtils::CalculateGemCost(std::chrono::duration<double> difTime) {
    // The minutes keep their fraction, so one second over a step counts: 10 min 1 s is about 10.02
    // minutes and costs 2.
    const double totalMinutes = std::chrono::duration<double, std::ratio<60>>(difTime).count();
    return static_cast<std::int32_t>(std::ceil(totalMinutes / 10.0));
}

std::int32_t TorvoUtils::CalculateGemCost(std::int32_t minutes) {
    // Dividing by 10.0 keeps the fraction for ceil; integer division would drop it first. 21
    // minutes gives 2.1 and costs 3, while 20 costs 2.
    return static_cast<std::int32_t>(std::ceil(minutes / 10.0));
}

std::vector<std::uint32_t> TorvoUtils::rotateTextureGrid(const std::vector<std::uint32_t>& tex, int wid, int hi,
                                                         bool reverse) {
    // Negative sizes are tested first because the cast to std::size_t would turn them into huge
    // values.
    if (wid < 0 || hi < 0 || tex.size() != static_cast<std::size_t>(wid) * static_cast<std::size_t>(hi))
        throw std::invalid_argument("rotateTextureGrid: pixel count does not match " + std::to_string(wid) + " x " +
                                    std::to_string(hi));
    std::vector<std::uint32_t> rotated(tex.size());
    for (int i = 0; i < hi; ++i) {
        for (int j = 0; j < wid; ++j) {
            // The result has hi columns and wid rows, hence the factor hi. For wid = 3 and hi = 2,
            // the first pixel goes to 0 * 2 + 1 = 1, or with reverse to 2 * 2 + 0 = 4.
            const std::size_t target = reverse ? static_cast<std::size_t>(wid - 1 - j) * hi + i
                                               : static_cast<std::size_t>(j) * hi + (hi - 1 - i);
            rotated[target] = tex[static_cast<std::size_t>(i) * wid + j];
        }
    }
    return rotated;
}

std::string TorvoUtils::GetTextFromSmartLoc(std::string_view) { return {}; }

// --- Platform --------------------------------------------------------------------

void TorvoUtils::ShowMessage(std::string_view, std::string_view) {}

void TorvoUtils::ShowNoAdAvailable() {}

bool TorvoUtils::CheckInternet() { return true; }

glm::vec3 TorvoUtils::GetWorldPos(const glm::vec2& screenPosition) {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return glm::vec3(0.f);
    const Engine::Ray ray = camera->ScreenPointToRay(screenPosition);
    // The division below needs a direction that moves along z; a nearly flat ray would give a huge
    // or infinite distance.
    if (std::abs(ray.direction.z) < 1e-6f) return glm::vec3(0.f);
    // Solves origin.z + s * direction.z = 0 for s: from z = -10 with direction.z = 1, s is 10.
    return ray.GetPoint(-ray.origin.z / ray.direction.z);
}

std::string TorvoUtils::GetHtmlFromUri(const std::string& resource) {
    Engine::HttpRequest request;
    request.method = "GET";
    request.url = resource;
    Engine::HttpResponse response = Engine::HttpClient(std::chrono::seconds(10)).Send(request);
    if (response.status < 200 || response.status > 298) return "";
    // resize cuts a long body and pads a short one, so even an empty successful reply has 80 bytes
    // and differs from the "" above. It counts bytes, so a multi-byte character may be cut at the
    // end.
    response.body.resize(80, '\0');
    return response.body;
}
