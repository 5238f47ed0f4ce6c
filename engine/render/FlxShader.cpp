/*
 * Turns sprite shader sources in an older GLSL style into complete GLSL 3.30 core programs and
 * lists the uniforms a game can set on them. The constructor sends each source through a
 * line-by-line translator, or takes the shared default when the source is empty, then scans the
 * original text, not the translated one, for uniform declarations. The parameters found live in a
 * deque that param() can extend later. Nothing here calls the graphics API: the core sources, the
 * id and the parameter list are what a renderer reads.
 */
#include "render/FlxShader.h"

#include <atomic>
#include <cctype>
#include <regex>

namespace flixel {

namespace {

std::atomic<uint64_t> nextShaderId{1};

// The input names must match those GLRenderer binds to fixed attribute locations, and the out
// names and types must match the ins of FRAGMENT_HEADER, or the stages do not link.
const char* const VERTEX_HEADER = R"(in vec4 openfl_Position;
in vec2 openfl_TextureCoord;
in vec4 flx_Color;
uniform mat4 openfl_Matrix;
uniform vec2 openfl_TextureSize;
out float openfl_Alphav;
out vec4 openfl_ColorMultiplierv;
out vec4 openfl_ColorOffsetv;
out vec2 openfl_TextureCoordv;
)";

// The vertex alpha travels alone in openfl_Alphav while the multiplier's own alpha stays 1, so a
// shader that uses both does not apply the tint's alpha twice.
const char* const VERTEX_BODY = R"(openfl_Alphav = flx_Color.a;
    openfl_ColorMultiplierv = vec4(flx_Color.rgb, 1.0);
    openfl_ColorOffsetv = vec4(0.0);
    openfl_TextureCoordv = openfl_TextureCoord;
    gl_Position = openfl_Matrix * openfl_Position;
)";

const char* const FRAGMENT_HEADER = R"(in float openfl_Alphav;
in vec4 openfl_ColorMultiplierv;
in vec4 openfl_ColorOffsetv;
in vec2 openfl_TextureCoordv;
uniform bool openfl_HasColorTransform;
uniform vec2 openfl_TextureSize;
uniform sampler2D bitmap;
)";

// Textures hold straight (not premultiplied) alpha; the tint multiplies the colour.
const char* const FRAGMENT_SAMPLER = R"(vec4 flixel_texture2D(sampler2D bmp, vec2 coord) {
    vec4 color = texture(bmp, coord);
    return vec4(color.rgb * openfl_ColorMultiplierv.rgb, color.a * openfl_Alphav);
}
)";

const char* const FRAGMENT_BODY = "openfl_FragColor = flixel_texture2D(bitmap, openfl_TextureCoordv);\n";

// The cast matters: passing a negative char to the cctype functions is undefined behaviour, and
// bytes of non-ASCII text can be negative.
bool isIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Replaces whole identifiers only ("texture2D" but not "flixel_texture2D").
std::string replaceTokens(std::string_view line, std::initializer_list<std::pair<std::string_view, std::string_view>> map) {
    std::string out;
    out.reserve(line.size() + 16);
    size_t i = 0;
    while (i < line.size()) {
        if (!isIdentStart(line[i])) {
            out += line[i++];
            continue;
        }
        size_t j = i;
        while (j < line.size() && isIdentChar(line[j])) ++j;
        std::string_view token = line.substr(i, j - i);
        std::string_view replacement = token;
        for (auto& [from, to] : map)
            if (token == from) replacement = to;
        out.append(replacement);
        i = j;
    }
    return out;
}

std::string_view trimLeft(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return s.substr(i);
}

// Accepts blanks on either side of the '#', so "  # version 330" matches "version", while
// "#versions" does not because an identifier character follows the word.
bool startsWithDirective(std::string_view line, std::string_view directive) {
    line = trimLeft(line);
    if (line.empty() || line[0] != '#') return false;
    line = trimLeft(line.substr(1));
    return line.substr(0, directive.size()) == directive &&
           (line.size() == directive.size() || !isIdentChar(line[directive.size()]));
}

// Calls fn with each line, without its \n or \r\n. Text ending in a newline yields one more, empty
// line: "a\n" gives "a" and then "". Empty text gives a single empty line.
template <typename Fn>
void forEachLine(std::string_view text, Fn&& fn) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        fn(line);
        if (end == text.size()) break;
        start = end + 1;
    }
}

// What follows "#pragma" on a directive line; empty for any other line.
std::string_view pragmaArgument(std::string_view line) {
    if (!startsWithDirective(line, "pragma")) return {};
    return trimLeft(trimLeft(trimLeft(line).substr(1)).substr(6));
}

std::string translate(std::string_view source, bool fragment) {
    static const std::regex ownSampler(R"(vec4\s+flixel_texture2D\s*\()");
    // A source with its own flixel_texture2D must not receive FRAGMENT_SAMPLER as well, since GLSL
    // rejects two bodies for one signature.
    const bool definesSampler = std::regex_search(std::string(source), ownSampler);
    std::string out = "#version 330 core\n";
    if (fragment) out += "out vec4 openfl_FragColor;\n";
    forEachLine(source, [&](std::string_view line) {
        // Core profile takes no ES version or extension lines.
        if (startsWithDirective(line, "version") || startsWithDirective(line, "extension")) {
            out += "\n";
            return;
        }
        std::string_view pragma = pragmaArgument(line);
        // Only the first six characters are compared, so a trailing comment or blank is accepted
        // and dropped with the rest of the line.
        if (pragma.substr(0, 6) == "header") {
            out += fragment ? FRAGMENT_HEADER : VERTEX_HEADER;
            if (fragment && !definesSampler) out += FRAGMENT_SAMPLER;
            return;
        }
        if (pragma.substr(0, 4) == "body") {
            out += fragment ? FRAGMENT_BODY : VERTEX_BODY;
            return;
        }
        if (fragment)
            out += replaceTokens(line, {{"gl_FragColor", "openfl_FragColor"}, {"texture2D", "texture"}, {"varying", "in"}});
        else
            out += replaceTokens(line, {{"texture2D", "texture"}, {"varying", "out"}, {"attribute", "in"}});
        out += '\n';
    });
    return out;
}

// Names the standard header declares; they are not parameters of the game's shader.
bool isHeaderName(std::string_view name) {
    return name == "bitmap" || name.substr(0, 7) == "openfl_" || name.substr(0, 4) == "flx_";
}

} // namespace

// The fragment source is scanned first, so when both stages declare a uniform of one name, the
// type given there is the one kept.
FlxShader::FlxShader(std::string_view fragment, std::string_view vertex)
    : fragmentSource(fragment), vertexSource(vertex), uniqueId(nextShaderId++) {
    coreFragment = fragmentSource.empty() ? defaultFragmentSource() : translateFragment(fragmentSource);
    coreVertex = vertexSource.empty() ? defaultVertexSource() : translateVertex(vertexSource);
    declareUniforms(fragmentSource);
    declareUniforms(vertexSource);
}

std::string FlxShader::translateFragment(std::string_view source) { return translate(source, true); }

std::string FlxShader::translateVertex(std::string_view source) { return translate(source, false); }

// Built on the first call and then shared; the local static also avoids depending on the
// initialisation order between source files.
const std::string& FlxShader::defaultFragmentSource() {
    static const std::string s = translateFragment("#pragma header\nvoid main() {\n#pragma body\n}\n");
    return s;
}

const std::string& FlxShader::defaultVertexSource() {
    static const std::string s = translateVertex("#pragma header\nvoid main() {\n#pragma body\n}\n");
    return s;
}

void FlxShader::declareUniforms(std::string_view source) {
    // Group 1 is the type and group 2 everything up to the semicolon, which may hold several
    // names; a precision word before the type is skipped.
    static const std::regex decl(R"(\buniform\s+(?:(?:lowp|mediump|highp)\s+)?([A-Za-z_]\w*)\s+([^;]+);)");
    std::string text(source);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), decl); it != std::sregex_iterator(); ++it) {
        std::string type = (*it)[1];
        if (type.find("sampler") != std::string::npos || type.substr(0, 3) == "mat") continue;
        int components = 1;
        bool integer = type == "int" || type == "bool";
        // The digit in the type name is the component count: "vec3" gives '3' - '0' = 3.
        if (type.size() == 4 && type.substr(0, 3) == "vec") components = type[3] - '0';
        else if (type.size() == 5 && (type.substr(0, 4) == "ivec" || type.substr(0, 4) == "bvec")) {
            components = type[4] - '0';
            integer = true;
        } else if (type != "float" && !integer) continue;
        if (components < 1 || components > 4) continue;
        std::string names = (*it)[2];
        size_t start = 0;
        // Splits the declared names at commas: "a, b[2], c" adds a and c, while b is skipped for
        // its bracket. Names already known or declared by the standard header are skipped too.
        while (start < names.size()) {
            size_t end = names.find(',', start);
            if (end == std::string::npos) end = names.size();
            std::string_view n = trimLeft(std::string_view(names).substr(start, end - start));
            size_t len = 0;
            while (len < n.size() && isIdentChar(n[len])) ++len;
            bool isArray = n.find('[') != std::string_view::npos;
            std::string_view id = n.substr(0, len);
            if (!id.empty() && !isArray && !isHeaderName(id) && !findParam(id)) {
                FlxShaderParameter p;
                p.name = std::string(id);
                p.type = type;
                p.components = components;
                p.integer = integer;
                params.push_back(std::move(p));
            }
            start = end + 1;
        }
    }
}

// push_back on a deque does not move existing elements, which is what keeps references handed out
// earlier valid; a vector would break them when it grows.
FlxShaderParameter& FlxShader::param(std::string_view uniformName) {
    if (FlxShaderParameter* p = findParam(uniformName)) return *p;
    FlxShaderParameter p;
    p.name = std::string(uniformName);
    params.push_back(std::move(p));
    return params.back();
}

FlxShaderParameter* FlxShader::findParam(std::string_view uniformName) {
    for (auto& p : params)
        if (p.name == uniformName) return &p;
    return nullptr;
}

} // namespace flixel
