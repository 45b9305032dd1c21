#pragma once

#include <QCursor>
#include <QImage>

#include <map>

namespace duxo::planner {
class Planner;
}

namespace duxo::ui {

// The three custom cursors of the viewer, in the numbered slots the pointer logic asks for:
// 5 panning, 6 orbiting, 7 panning in 3D.
class Cursors {
public:
    static constexpr int kPan = 5;
    static constexpr int kOrbit = 6;
    static constexpr int kPan3D = 7;

    // CREATECURSORS: builds the cursors from the catalogue's bitmaps "crPAN", "crORBIT" and "crPAN3D"
    // (THUMB table), hot spot (1, 1). A bitmap the catalogue lacks or cannot decode leaves its slot
    // with the arrow cursor.
    void create(planner::Planner& p);
    // The cursor of a slot; the arrow for an empty slot.
    QCursor slot(int number) const;
    bool has(int number) const { return m_cursors.contains(number); }

    // The cursor picture made from a catalogue bitmap: its dark strokes with a light rim so that it
    // reads on the white planning view and on the dark 3D view; the bitmap's white is transparent.
    static QImage cursorImage(const QImage& bitmap);

private:
    std::map<int, QCursor> m_cursors;
};

} // namespace duxo::ui
