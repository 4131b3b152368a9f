/*
 * Builds the whole file as one string and only then hands it to the file layer. `text` walks the
 * document in a fixed order (version, unit, counters, keywords, layers, widths, geometries with
 * their entities, files, end mark) and the helper functions append their records to one shared Out
 * buffer. `write` calls `text` before it opens anything, then writes and commits, and puts the
 * file name into whatever compat::Error comes back.
 */
#include "vxeditor/VxFileWriter.h"

#include <charconv>
#include <cstdio>
#include <filesystem>

#include "compat/Error.h"
#include "compat/TextFile.h"

namespace vxeditor {

namespace {

// Text buffer whose methods return the buffer itself, so a record is written as one chain. Only
// `nl` ends a line. `field` and `colour` bring their own leading space, while `word`, `integer`,
// `real` and `text` do not and need `sp` before them.
class Out {
public:
    std::string s;

    Out& word(std::string_view w) {
        s += w;
        return *this;
    }
    Out& sp() {
        s += ' ';
        return *this;
    }
    template <class T>
    Out& integer(T v) {
        // The longest 64-bit integer takes 20 characters, so the conversion cannot run out of room
        // and its error code is not looked at.
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        s.append(buf, r.ptr);
        return *this;
    }
    Out& real(double v) {
        // The shortest exact form of a double needs at most 24 characters, as in
        // -2.2250738585072014e-308.
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        s.append(buf, r.ptr);
        return *this;
    }
    // Quotes a value and escapes line feeds, tabs, quotes and backslashes, so that such a value
    // cannot end its string or its line early: a"b is written as "a\"b".
    Out& text(std::string_view t) {
        s += '"';
        for (char c : t) {
            switch (c) {
                case '\\': s += "\\\\"; break;
                case '"': s += "\\\""; break;
                case '\n': s += "\\n"; break;
                case '\t': s += "\\t"; break;
                default: s += c;
            }
        }
        s += '"';
        return *this;
    }
    // " name value"
    template <class T>
    Out& field(std::string_view name, T v) {
        sp().word(name).sp();
        // The choice is made at compile time because std::to_chars refuses bool; a flag goes out
        // as 1 or 0.
        if constexpr (std::is_same_v<T, double>)
            return real(v);
        else if constexpr (std::is_same_v<T, bool>)
            return integer(v ? 1 : 0);
        else
            return integer(v);
    }
    Out& colour(const std::optional<VxColour>& c) {
        sp().word("colour").sp();
        // An absent colour still writes its field, as "colour -", so the fields after it keep
        // their order.
        if (!c) return word("-");
        return integer(c->red).sp().integer(c->green).sp().integer(c->blue);
    }
    Out& nl() {
        s += '\n';
        return *this;
    }
};

void writeAttributes(Out& o, std::string_view record, const std::vector<VxAttribute>& list) {
    for (const auto& a : list) o.word(record).sp().integer(a.keyword).sp().text(a.value).nl();
}

void writeEntity(Out& o, const VxEntity& e) {
    // Indexed directly by the entity's kind, which must lie between 0 and 3.
    static constexpr std::string_view kinds[] = {"", "INSERT", "GRAPHIC", "TEXT"};
    o.word(kinds[e.kind]).sp().integer(e.position);
    o.field("layer", e.layer).field("class", e.classWord).field("shown", e.shown).colour(e.colour);
    if (e.kind == vxKind::Insert) {
        o.field("geometry", e.inserted).sp().word("name").sp().text(e.name);
        o.field("itype", e.insertType).field("x", e.x).field("y", e.y).field("scale", e.scale);
        o.field("rotation", e.rotation).field("mirror", e.mirror);
    } else if (e.kind == vxKind::Text) {
        o.sp().word("text").sp().text(e.text);
        o.field("x", e.x).field("y", e.y).field("rotation", e.rotation).field("justify", e.justification);
        o.field("height", e.height).field("width", e.width);
    }
    o.nl();
    writeAttributes(o, "ATTR", e.attributes);
    // No vertex count is written: a polyline's V lines run until another record word begins.
    for (const auto& p : e.polylines) {
        o.word("POLY").field("width", p.widthIndex).field("closed", p.closed).field("filled", p.filled);
        o.field("reserved", p.reserved).nl();
        for (const auto& v : p.vertices) o.word("V").sp().real(v.x).sp().real(v.y).sp().real(v.bulge).nl();
    }
}

void writeGeometry(Out& o, const VxGeometry& g) {
    o.word("GEOMETRY").sp().integer(g.number);
    // A deleted slot is still written, as in "GEOMETRY 7 deleted", so that its number stays taken.
    // It has no ENDGEOMETRY line.
    if (g.deleted) {
        o.sp().word("deleted").nl();
        return;
    }
    o.sp().text(g.name).field("type", g.type).field("kind", g.kind).field("fileno", g.fileNumber);
    o.field("pending", g.pending).nl();
    writeAttributes(o, "GATTR", g.attributes);
    // The struct holds both an aperture and a tool, but only the one that `kind` selects is
    // written.
    if (g.kind == vxGeometryKind::Aperture) {
        const VxAperture& a = g.aperture;
        o.word("APERTURE").field("shape", a.shape).field("a", a.a).field("b", a.b).field("c", a.c).field("d", a.d);
        o.field("count", a.count).field("xoffset", a.xOffset).field("yoffset", a.yOffset);
        o.field("rotation", a.rotation).field("width", a.widthIndex).nl();
    } else if (g.kind == vxGeometryKind::Tool) {
        const VxTool& t = g.tool;
        o.word("TOOL").field("size", t.size).field("a", t.a).field("b", t.b).field("width", t.widthIndex).nl();
    }
    g.eachEntity([&](const VxEntity& e) { writeEntity(o, e); });
    o.word("ENDGEOMETRY").nl();
}

}  // namespace

std::string VxFileWriter::text(const VxDocument& doc) {
    Out o;
    // A rough guess that saves repeated growth: 1000 entity places reserve 164096 bytes. The
    // string still grows if the guess is too low.
    std::size_t estimate = 4096;
    for (const auto& g : doc.geometries)
        if (g) estimate += 160 * g->entities.size();
    o.s.reserve(estimate);
    o.word("VXTEXT").sp().integer(FormatVersion).nl();
    o.word("UNIT").sp().integer(doc.unit).nl();
    o.word("NEXT").field("geometry", doc.nextGeometry()).field("layer", doc.nextLayer());
    o.field("position", doc.nextPosition).field("file", doc.nextFile).field("keyword", doc.nextKeyword());
    o.field("width", doc.nextWidth()).nl();
    for (const auto& k : doc.keywords) o.word("KEYWORD").sp().integer(k->index).sp().text(k->keyword).field("type", k->valueType).nl();
    for (const auto& l : doc.layers) {
        o.word("LAYER").sp().integer(l->number);
        if (l->deleted) {
            o.sp().word("deleted").nl();
            continue;
        }
        o.sp().text(l->name).field("type", l->type).colour(l->colour).field("on", l->on).field("pair", l->pair);
        o.field("property", l->property).nl();
    }
    // Widths are numbered from 1, so widths[0] becomes "WIDTH 1".
    for (std::size_t i = 0; i < doc.widths.size(); ++i)
        o.word("WIDTH").sp().integer(i + 1).field("geometry", doc.widths[i]).nl();
    // Starts at 1 because slot 0 is not a geometry to save. Each later slot is dereferenced
    // untested and so must not be null, even when deleted.
    for (std::size_t i = 1; i < doc.geometries.size(); ++i) writeGeometry(o, *doc.geometries[i]);
    for (const auto& f : doc.files) {
        o.word("FILE").sp().integer(f->position).sp().text(f->name).field("fileno", f->fileNumber);
        o.field("geometry", f->geometry).field("shown", f->shown).field("x", f->x).field("y", f->y);
        o.field("scale", f->scale).field("rotation", f->rotation).field("mirrored", f->mirrored);
        o.field("reserved", f->reserved).nl();
    }
    o.word("END VX").nl();
    // The string is a member of a local object, so without the move it would be copied.
    return std::move(o.s);
}

void VxFileWriter::write(const VxDocument& doc, const std::string& path) {
    namespace fs = std::filesystem;
    if (path.empty()) throw compat::Error(compat::err::FileAccess, "VxFileWriter", "no file name given");
    const fs::path target(path);
    const std::string name = target.filename().string();
    const std::string body = text(doc);
    // Synced before it replaces the file, as the program's other files are.
    try {
        compat::AtomicFileWriter out(target);
        out.writeBytes(body);
        out.commit();
    } catch (const compat::Error& e) {
        // The new error keeps the old description and adds the file name without its directory.
        // Exceptions of other types pass through unchanged.
        throw compat::Error(compat::err::FileAccess, "VxFileWriter",
                            "file " + name + ": cannot be written (" + e.description + ")");
    }
}

}  // namespace vxeditor
