#pragma once
// ---------------------------------------------------------------------------
// TorvoUtils: the studio's small general-purpose helpers.
//
// The game leans on three of them: the time-stamped log (every game line
// reads "HH:mm:ss:MM: message", the month last, optionally wrapped in a
// colour tag that the engine log shows as a colour), the colour-to-hex
// conversion behind those tags, and the list shuffle that randomises spawn
// points. The shuffle draws from the engine's one seedable random source so
// that a run started with a fixed seed is reproducible.
//
// The rest are geometry, text, time and platform helpers, each complete in
// its one-line comment. None of them is on a per-frame path. Helpers that
// need the camera, scene objects or the network live with those systems.
// ---------------------------------------------------------------------------
#include "engine/Random.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

class TorvoUtils {
public:
    TorvoUtils() = delete;

    // --- Logging -----------------------------------------------------------

    // Writes "time stamp: message" to the engine log at the debug level.
    static void Log(std::string_view message);
    // Writes "time stamp: <color=#RRGGBB>message</color>" to the engine log at the debug level.
    static void Log(std::string_view message, const glm::vec4& color);
    // Writes the message unchanged (no time stamp) to the engine's error log.
    static void LogError(std::string_view message);

    // "HH:mm:ss:MM" of the current local time: 24-hour clock, then the month.
    static std::string TimeStamp();
    // The same pattern for a given broken-down time, e.g. "14:05:09:03" in March.
    static std::string TimeStamp(const std::tm& time);
    // The lines that Log writes, for a given time.
    static std::string LogLine(const std::tm& time, std::string_view message);
    static std::string LogLine(const std::tm& time, std::string_view message, const glm::vec4& color);

    // --- Colours -------------------------------------------------------------

    // The digit at position dec of "0123456789ABCDEF"; dec is clamped to 0-15.
    static std::string GetHex(int dec);
    // "RRGGBB" in upper case; alpha ignored; channels clamped to 0-1.
    static std::string RGBToHex(const glm::vec4& color);
    // Reads "#RRGGBB", "#RRGGBBAA" or a colour name (red, green, blue, white,
    // black, yellow, cyan, magenta, gray/grey, clear), case-insensitive.
    // Anything else reads as transparent black (0, 0, 0, 0).
    static glm::vec4 HexToColor(std::string_view hex);
    // Returns the colour unchanged (despite the name; existing callers expect that).
    static glm::vec4 GetColorWithAlphaZero(const glm::vec4& color);

    // --- Lists ---------------------------------------------------------------

    // Fisher-Yates shuffle in place, drawing from Engine::Random::Global().
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        auto& random = Engine::Random::Global();
        int n = static_cast<int>(list.size());
        while (n > 1) {
            const int k = random.Range(0, n);
            --n;
            using std::swap;
            swap(list[k], list[n]);
        }
    }

    // Removes elements from the end until at most maxItems remain (none for a
    // negative maxItems).
    template <class T>
    static void ReduceList(std::vector<T>& list, int maxItems) {
        const std::size_t keep = maxItems < 0 ? 0 : static_cast<std::size_t>(maxItems);
        while (list.size() > keep) list.pop_back();
    }

    // --- Geometry ------------------------------------------------------------

    static glm::vec2 Abs(const glm::vec2& v);
    // (param, param, param).
    static glm::vec3 Vector3From(float param);
    // Each component rounded to the nearest integer, halves to the even one.
    static glm::vec3 RoundVector(const glm::vec3& vector);
    // center + (radius, 0, 0) turned t degrees about the z axis.
    static glm::vec3 FindPointInRadius(const glm::vec3& center, float radius, float t);
    // Projection of point on the infinite line through origin and end;
    // origin itself when origin and end coincide.
    static glm::vec3 GetProjectionPointRay(const glm::vec3& point, const glm::vec3& origin, const glm::vec3& end);
    // Projection of point on the segment origin-end, clamped to its ends.
    static glm::vec3 GetProjectionPointSegment(const glm::vec3& point, const glm::vec3& origin,
                                               const glm::vec3& end);
    // True when a.y * b.x - a.x * b.y < 0.
    static bool IsLeft(const glm::vec2& a, const glm::vec2& b);
    // Angle in degrees between direction and (0, 1); positive when direction
    // points left of up (less than 90 degrees from (-1, 0)), negative otherwise.
    static float CalculateRotation(const glm::vec2& direction);

    // --- Text and time -------------------------------------------------------

    // The packaged text asset at path file (".txt" added when the name has
    // no extension), split into its non-empty lines (CRLF or LF line ends).
    // Throws Engine::AssetError when the asset is missing.
    static std::vector<std::string> GetLinesFromFile(const std::string& file);
    // MD5 of the UTF-8 bytes as 32 lower-case hexadecimal digits.
    static std::string Md5Sum(std::string_view strToEncrypt);
    // Parses "(x, y)" or "x,y" into a vector; throws std::invalid_argument
    // when there are fewer than two numbers.
    static glm::vec2 StringToVector2(std::string_view sVector);
    // Form-encodes url (space as "+"), then writes every "+" as "%20".
    static std::string MyEscapeURL(std::string_view url);
    // "Ns", "Nm Ns", "Nh Nm", "Nh" (1 day up to 25 hours) or "Nd Nh";
    // a negative span reads as zero.
    static std::string FormatTime(std::chrono::duration<double> t);
    // Gems to skip a wait: one per started ten minutes.
    static std::int32_t CalculateGemCost(std::chrono::duration<double> difTime);
    static std::int32_t CalculateGemCost(std::int32_t minutes);
    // Quarter-turn of a row-major wid x hi pixel grid: pixel (row i, column j)
    // goes to j * hi + (hi - 1 - i), or with reverse to (wid - 1 - j) * hi + i.
    // Throws std::invalid_argument when tex does not hold wid * hi pixels.
    static std::vector<std::uint32_t> rotateTextureGrid(const std::vector<std::uint32_t>& tex, int wid, int hi,
                                                        bool reverse);
    // Localised text of key; there is no localisation yet, so always empty.
    static std::string GetTextFromSmartLoc(std::string_view key);

    // --- Platform ------------------------------------------------------------

    // Native message box and "no advert" notice; this build shows neither.
    static void ShowMessage(std::string_view title, std::string_view msg);
    static void ShowNoAdAvailable();
    // Always true: the game never blocks on connectivity.
    static bool CheckInternet();
    // Fetches resource over the web and returns the first 80 characters of a
    // 2xx (200-298) body, padded with NUL characters to exactly 80; any other
    // status or any failure gives the empty text. The engine's HttpClient takes
    // it (https://, or http:// to this machine; redirects are not followed). It
    // waits for the answer (at most 10 s), so it must never run inside a frame
    // on the main thread.
    static std::string GetHtmlFromUri(const std::string& resource);
    // The point on the plane z = 0 that the main camera shows at a screen
    // position; the origin when there is no camera or the ray runs parallel to the plane.
    static glm::vec3 GetWorldPos(const glm::vec2& screenPosition);
};
