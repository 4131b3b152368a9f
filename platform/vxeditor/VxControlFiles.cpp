// VxControl: files, loading and saving, code lists and the fixed calls.
#include <cmath>

#include "compat/Error.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/VxFileReader.h"
#include "vxeditor/VxFileWriter.h"

namespace vxeditor {

// Every method here hands its work to run as a lambda, with a VxMember tag and usually the inputs,
// and the lambda's return value is the status: 0 for done, a negative code otherwise. The unit is
// copied before run, so the caller gets it whatever status comes back.
int16_t VxControl::getPageUnit(int16_t& unit) {
    unit = doc_.unit;
    return run(VxMember::GetPageUnit, [] { return 0; });
}

// Outputs are cleared before run, so an unknown fpos gives -8 with an empty name and zeros rather
// than the caller's old values. Doubles are narrowed to float, and flags are reported as 0 or 1.
int16_t VxControl::getFile(int32_t fpos, std::string& name, int16_t& fileNumber, int16_t& mirrored, int16_t& reserved,
                           int16_t& shown, float& x, float& y, float& scale, float& rotation, int16_t& blockType,
                           int16_t& geom) {
    name.clear();
    fileNumber = mirrored = reserved = shown = blockType = geom = 0;
    x = y = scale = rotation = 0;
    return run(
        VxMember::GetFile,
        [&]() -> int16_t {
            const VxFile* f = doc_.file(fpos);
            if (!f) return -8;
            name = f->name;
            fileNumber = f->fileNumber;
            mirrored = f->mirrored ? 1 : 0;
            reserved = static_cast<int16_t>(f->reserved);
            shown = f->shown ? 1 : 0;
            x = static_cast<float>(f->x);
            y = static_cast<float>(f->y);
            scale = static_cast<float>(f->scale);
            rotation = static_cast<float>(f->rotation);
            // When the geometry number resolves to nothing, blockType stays 0, yet geom still
            // reports the number held by the file and the call succeeds.
            if (const VxGeometry* g = doc_.geometry(f->geometry)) blockType = g->type;
            geom = f->geometry;
            return 0;
        },
        fpos);
}

// Positions come back in the order of doc_.files. These are the fpos values the other file methods
// look up, not indexes into the list. With no files the status is -9 and the list is empty.
int16_t VxControl::listFiles(IntList& positions) {
    positions.clear();
    return run(VxMember::ListFiles, [&]() -> int16_t {
        for (const auto& f : doc_.files) positions.push_back(f->position);
        return positions.empty() ? -9 : 0;
    });
}

// The caller receives a copy of the list, so changing it does not touch the shared one. An unknown
// kind gives -8 and leaves the output empty.
int16_t VxControl::getCodeList(int16_t kind, TextList& list) {
    list.clear();
    return run(
        VxMember::GetCodeList,
        [&]() -> int16_t {
            const auto* l = vxCodeLists::list(kind);
            if (!l) return -8;
            list = *l;
            return 0;
        },
        kind);
}

// Only the flag changes and a repaint is asked for. The file and its geometry stay in the
// document, so hiding a file can be undone with a second call.
int16_t VxControl::setFileShown(int32_t fpos, bool shown) {
    return run(
        VxMember::SetFileShown,
        [&]() -> int16_t {
            VxFile* f = doc_.file(fpos);
            if (!f) return -8;
            f->shown = shown;
            requestRepaint();
            return 0;
        },
        fpos, shown);
}

// Progress goes to 0 at the start and to 1 on success and on a caught compat::Error alike, so a
// listener sees the end in both cases. On such an error the description is kept in lastFileError_
// and the status is -4. Only compat::Error is caught here.
int16_t VxControl::saveFile(const std::string& path) {
    return run(
        VxMember::SaveFile,
        [&]() -> int16_t {
            raiseProgress(0);
            try {
                VxFileWriter::write(doc_, path);
            } catch (const compat::Error& e) {
                lastFileError_ = e.description;
                raiseProgress(1);
                return -4;
            }
            raiseProgress(1);
            return 0;
        },
        path);
}

int16_t VxControl::getVersion(int16_t& major, int16_t& minor) {
    major = versionMajor_;
    minor = versionMinor_;
    return run(VxMember::GetVersion, [] { return 0; });
}

// Moves the entities of the file's geometry, not the file's own x and y. Another file that refers
// to the same geometry number therefore shows the shift too. With dx = 2, an entity at x = 5 goes
// to 7 while f->x keeps its value.
int16_t VxControl::shiftFileContents(int32_t fpos, double dx, double dy) {
    return run(
        VxMember::ShiftFileContents,
        [&]() -> int16_t {
            const VxFile* f = doc_.file(fpos);
            if (!f) return -8;
            // A NaN or infinite offset would spoil every coordinate it is added to, so it is
            // refused before anything moves.
            if (!std::isfinite(dx) || !std::isfinite(dy)) return -2;
            // A zero shift succeeds early and skips afterGeometryChange, since no coordinate would
            // differ.
            if (dx == 0 && dy == 0) return 0;
            VxGeometry* g = doc_.geometry(f->geometry);
            if (!g) return -8;
            g->eachEntity([&](VxEntity& e) {
                e.x += dx;
                e.y += dy;
                // Polyline vertices hold coordinates of their own and need the same offset as the
                // entity's x and y, or the outline would part from its origin.
                for (auto& p : e.polylines)
                    for (auto& v : p.vertices) {
                        v.x += dx;
                        v.y += dy;
                    }
            });
            // Must come after the whole walk, so that whatever reacts to the change sees the final
            // coordinates.
            afterGeometryChange(g->number);
            return 0;
        },
        fpos, dx, dy);
}

// The angle replaces the old one instead of adding to it: setting 90 twice leaves 90. It is stored
// as given, without being reduced to one turn. An unknown file is reported before a bad angle.
int16_t VxControl::setFileRotation(int32_t fpos, double angle) {
    return run(
        VxMember::SetFileRotation,
        [&]() -> int16_t {
            VxFile* f = doc_.file(fpos);
            if (!f) return -8;
            if (!std::isfinite(angle)) return -2;
            f->rotation = angle;
            requestRepaint();
            return 0;
        },
        fpos, angle);
}

int16_t VxControl::setFileMirrored(int32_t fpos, bool mirrored) {
    return run(
        VxMember::SetFileMirrored,
        [&]() -> int16_t {
            VxFile* f = doc_.file(fpos);
            if (!f) return -8;
            f->mirrored = mirrored;
            requestRepaint();
            return 0;
        },
        fpos, mirrored);
}

// Places an existing geometry in the document as a new file entry. All checks run before
// doc_.addFile, so a refused call adds nothing and leaves fpos at 0. An empty name is accepted
// here, while renameFile refuses one.
int16_t VxControl::addFile(const std::string& name, bool shown, double x, double y, double scale, double rotation,
                           bool mirrored, int16_t fileNumber, int16_t geom, int32_t& fpos) {
    fpos = 0;
    return run(
        VxMember::AddFile,
        [&]() -> int16_t {
            if (!doc_.geometry(geom)) return -8;
            if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(scale) || !std::isfinite(rotation)) return -2;
            if (name.size() > VxDocument::MaxText) return -2;
            VxFile* f = doc_.addFile(name, fileNumber, geom);
            // The document may decline to make the entry; that gives -1, as opposed to -2 for bad
            // input and -8 for an unknown geometry.
            if (!f) return -1;
            f->shown = shown;
            f->x = x;
            f->y = y;
            f->scale = scale;
            f->rotation = rotation;
            f->mirrored = mirrored;
            fpos = f->position;
            requestRepaint();
            return 0;
        },
        name, shown, x, y, scale, rotation, mirrored, fileNumber, geom);
}

int16_t VxControl::removeFile(int32_t fpos) {
    return run(
        VxMember::RemoveFile,
        [&]() -> int16_t {
            // The lookup exists only to report -8 for an unknown position; the removal itself is
            // done by position.
            if (!doc_.file(fpos)) return -8;
            doc_.removeFile(fpos);
            requestRepaint();
            return 0;
        },
        fpos);
}

// The length limit is inclusive: a name of exactly MaxText characters passes, one more gives -2.
// No repaint is requested, unlike in the methods that change a file's placement.
int16_t VxControl::renameFile(int32_t fpos, const std::string& name) {
    return run(
        VxMember::RenameFile,
        [&]() -> int16_t {
            VxFile* f = doc_.file(fpos);
            if (!f) return -8;
            if (name.empty() || name.size() > VxDocument::MaxText) return -2;
            f->name = name;
            return 0;
        },
        fpos, name);
}

// Changes nothing in the document: the body just returns 0, and the call exists as a pass through
// run. endInsertDeletion and syncInsert work the same way.
int16_t VxControl::endClassDeletion() {
    return run(VxMember::EndClassDeletion, [] { return 0; });
}

int16_t VxControl::endInsertDeletion() {
    return run(VxMember::EndInsertDeletion, [] { return 0; });
}

// Replaces the document's data with that of the file at path. An empty path skips the reader, so
// the data taken over is that of a newly built document. The flag is only passed on to run and
// does not alter the load.
int16_t VxControl::loadFile(const std::string& path, bool flag) {
    const int16_t status = run(
        VxMember::LoadFile,
        [&]() -> int16_t {
            raiseProgress(0);
            // Reading goes into a separate document, so an error halfway through returns -4 with
            // doc_ still as it was.
            VxDocument fresh;
            if (!path.empty()) {
                try {
                    VxFileReader::read(path, fresh);
                } catch (const compat::Error& e) {
                    lastFileError_ = e.description;
                    raiseProgress(1);
                    return -4;
                }
            }
            doc_.takeDataFrom(fresh);
            auto& vp = doc_.display.viewport;
            // The nominal scale is set first as the fallback: when nothing shown has an extent,
            // fit is skipped and this scale stays.
            vp.scale = nominalScale();
            VxBox b = doc_.shownExtents();
            if (!b.empty) vp.fit(b, 2);
            raiseProgress(1);
            requestRepaint();
            return 0;
        },
        path, flag);
    // Raised after run has returned and whatever the status, so the handler is also called after a
    // failed load. The test skips it when no handler is set.
    if (events.reset) events.reset();
    return status;
}

int16_t VxControl::endCleanUp(int32_t value) {
    return run(
        VxMember::EndCleanUp,
        [&] {
            doc_.display.cleanUpValue = value;
            return 0;
        },
        value);
}

// Both values are only recorded in the display settings; no file is opened here.
int16_t VxControl::useSettingsFiles(bool flag, int16_t n) {
    return run(
        VxMember::UseSettingsFiles,
        [&] {
            doc_.display.settingsFlag = flag;
            doc_.display.settingsCount = n;
            return 0;
        },
        flag, n);
}

int16_t VxControl::syncInsert(int32_t fpos, int32_t pos) {
    return run(VxMember::SyncInsert, [] { return 0; }, fpos, pos);
}

// The path is stored without checking that it exists, and the status from run is dropped because
// the method returns void. setLineTypeFile and setFontFile follow the same pattern.
void VxControl::setSettingsFile(const std::string& path) {
    run(VxMember::SettingsFile, [&] {
        doc_.display.settingsFile = path;
        return 0;
    }, path);
}

void VxControl::setLineTypeFile(const std::string& path) {
    run(VxMember::LineTypeFile, [&] {
        doc_.display.lineTypeFile = path;
        return 0;
    }, path);
}

void VxControl::setFontFile(const std::string& path) {
    run(VxMember::FontFile, [&] {
        doc_.display.fontFile = path;
        return 0;
    }, path);
}

}  // namespace vxeditor
