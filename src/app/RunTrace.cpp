/*
 * Writes a trace of the run as text, appending one formatted line per frame. Open creates the file
 * and its header line, Frame has FormatLine describe the current state and writes the result, and
 * Close flushes and tells whether everything went out. A short write sets failed_, which stops
 * further lines and makes Close return false. FormatLine does not touch the file, so it also works
 * when no trace is open.
 */
#include "app/RunTrace.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "app/RunReport.hpp"
#include "core/Constants.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/UiSystem.hpp"
#include "player/PlatformerMotor2D.hpp"
#include "player/PlayerHPController.hpp"
#include "ui/Popup.hpp"

namespace {
constexpr size_t kStdioBuffer = size_t{1} << 16;  // bytes; a line is about 200

// Appends s as a quoted JSON string. Quotes, backslashes and control bytes are escaped; bytes from
// 0x80 up pass through unchanged, so UTF-8 text stays UTF-8.
void Text(std::string& out, const std::string& s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char ch : s) {
        // A plain char may be signed: a UTF-8 byte such as 0xC3 would then be negative and be
        // taken for a control byte by the < 0x20 test.
        const auto b = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (b < 0x20 || b == 0x7F) {
            out += "\\u00";
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        } else {
            out += ch;
        }
    }
    out += '"';
}

// Shortest text that reads back as the same float; null for what JSON cannot hold.
void Number(std::string& out, float v) {
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    char buf[32];
    // to_chars ignores the locale, so the decimal point is always a dot. It writes no terminator;
    // r.ptr marks the end of the text.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void Integer(std::string& out, long long v) {
    // Room enough: the longest 64-bit value, with its minus sign, takes 20 characters.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}
}  // namespace

// Covers an owner that did not call Close; a failure here has nowhere to be reported. After an
// explicit Close it does nothing, since file_ is null.
RunTrace::~RunTrace() {
    std::string ignored;
    Close(ignored);
}

bool RunTrace::Open(const std::string& path, std::string& error) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error = path + ": cannot write the trace: " + std::strerror(errno);
        return false;
    }
    // Must come before the first write, because setvbuf is only allowed while nothing else has
    // been done with the stream.
    std::setvbuf(file_, nullptr, _IOFBF, kStdioBuffer);
    path_ = path;
    line_.reserve(512);
    std::fprintf(file_, "{\"format\":\"zorvan-trace\",\"version\":%d}\n", kVersion);
    return true;
}

void RunTrace::FormatLine(Engine& engine, std::string& out) {
    out.clear();
    out += "{\"frame\":";
    Integer(out, static_cast<long long>(Time::frameCount()));
    out += ",\"scene\":";
    if (const Scene* scene = engine.scenes().GetActiveScene()) Text(out, scene->name());
    else out += "null";
    out += ",\"hero\":";
    const PlatformerMotor2D* motor = hero_.Get();
    // The remembered hero counts only while it exists, is active and still has the player tag.
    // Otherwise it is looked up afresh; if that finds none, null is stored and the next line tries
    // again.
    if (!motor || !motor->gameObject()->activeInHierarchy() || !motor->CompareTag(Constants::PlayerTag)) {
        motor = RunReport::HeroMotor();
        // Ref holds a non-const pointer, hence the cast; this method only reads through it.
        hero_ = const_cast<PlatformerMotor2D*>(motor);
    }
    if (motor) {
        const Vec3 p = motor->transform()->position();
        const Vec2 v = motor->velocity();
        out += "{\"x\":";
        Number(out, p.x);
        out += ",\"y\":";
        Number(out, p.y);
        out += ",\"vx\":";
        Number(out, v.x);
        out += ",\"vy\":";
        Number(out, v.y);
        out += ",\"state\":\"";
        out += MotorStateName(motor->motorState());
        out += '"';
        const PlayerHPController* hp = motor->GetComponent<PlayerHPController>();
        out += ",\"hp\":";
        if (hp) Integer(out, hp->currentHP);
        else out += "null";
        out += ",\"energy\":";
        if (hp) Number(out, hp->currentEnergy);
        else out += "null";
        out += '}';
    } else {
        out += "null";
    }
    out += ",\"camera\":";
    if (const Camera* camera = Camera::main()) {
        const Vec2 c = camera->center();
        out += "{\"x\":";
        Number(out, c.x);
        out += ",\"y\":";
        Number(out, c.y);
        out += '}';
    } else {
        out += "null";
    }
    // What the interface is laid out for: the drawable's pixels (a window that changed size or
    // mode must show up here in the same frame's line).
    out += ",\"layout\":";
    if (const UiSystem* ui = UiSystem::Instance()) {
        const Vec2 size = ui->screenSize();
        out += "{\"w\":";
        Integer(out, static_cast<long long>(size.x));
        out += ",\"h\":";
        Integer(out, static_cast<long long>(size.y));
        out += '}';
    } else {
        out += "null";
    }
    out += ",\"popups\":[";
    bool first = true;
    for (const std::string& name : Popup::OpenPopupNames()) {
        if (!first) out += ',';
        first = false;
        Text(out, name);
    }
    out += "]}\n";
}

void RunTrace::Frame(Engine& engine) {
    if (!file_ || failed_) return;
    FormatLine(engine, line_);
    if (std::fwrite(line_.data(), 1, line_.size(), file_) != line_.size()) failed_ = true;
}

bool RunTrace::Close(std::string& error) {
    if (!file_) return true;
    // Lines may still sit in the stdio buffer after a successful fwrite, so an error can first
    // appear at this flush.
    const bool ok = !failed_ && std::fflush(file_) == 0 && !std::ferror(file_);
    // Kept apart from the test above so that the file is closed even after a failure. Clearing
    // file_ then makes a second Close return true without touching it.
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (ok && closed) return true;
    error = path_ + ": writing the trace failed";
    return false;
}
