#pragma once

#include "controls.h"
#include "fixednodes.h"
#include "routines.h"
#include "settings.h"
#include "uiport.h"

#include "engine/node.h"
#include "engine/scene.h"
#include "catalogue/blobs.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

namespace duxo::browse {
class Browser;
}

namespace duxo::catalogue {
class Database;
struct Datasets;
class JpgImage;
} // namespace duxo::catalogue

namespace duxo::planner {

// One stored 3D camera position: the camera's height and distance relative to its pivot and the
// pivot's position and turn angle. Single precision, as the plan header stores them.
struct CameraSlot {
    float camY = 0.0f;
    float camZ = 250.0f;
    float pivotX = 250.0f;
    float pivotY = 175.0f;
    float pivotZ = 250.0f;
    float pivotTurn = 0.0f;
};

// A rectangle of viewer pixels as the pointer draws it: Left/Top where it started, Right/Bottom at the
// pointer, so Right may lie left of Left.
struct PixelRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// The cursors the pointer logic asks the window for: the standard ones and the numbered slots of the
// window's own cursors.
enum class Cursor { Default = 0, NotAllowed = -18, Hand = -21, SizeAll = -22, Pan = 5, Orbit = 6, Pan3D = 7 };

// The messages an open MessageBatch keeps for its one box (messages.h).
struct PendingMessages {
    int batches = 0;
    QStringList texts;
};

// Everything the main window owns, without widgets: the scene with its fixed nodes and material
// library, the catalogue with its datasets, the current settings and the process-wide values the
// routines share, and the model of the controls they read and write. Subsystems are free
// functions over this state, named as the routines they implement.
class Planner {
public:
    explicit Planner(UiPort& ui);
    ~Planner();
    Planner(const Planner&) = delete;
    Planner& operator=(const Planner&) = delete;

    UiPort& ui;
    PendingMessages pendingMessages;
    ControlModel controls;
    Routines routines;

    // Language code "D" or "E", fixed for the run; assortment code "A" or "S".
    QString SPRACHE = QStringLiteral("D");
    QString aktSORTIMENT = QStringLiteral("A");
    bool german() const { return SPRACHE == u"D"; }
    // The text of the chosen language: German for "D", English otherwise.
    QString tr(const QString& de, const QString& en) const { return german() ? de : en; }

    // Scene and catalogue.
    engine::Scene scene;
    FixedNodes nodes;
    std::unique_ptr<catalogue::Database> db;
    std::unique_ptr<catalogue::Datasets> data;
    // The picture of queryTEXTURE's current record, decoded once per texture.
    std::unique_ptr<catalogue::JpgImage> JPGImage;
    // Meshes parsed in this run: every blob is parsed once, nodes get copies.
    catalogue::MeshCache meshCache;
    // The two catalogue trees and the selector, once browse::attach has run. Shared ownership only
    // because this library cannot see the type: the deleter travels with the pointer.
    std::shared_ptr<browse::Browser> browser;

    CurrentSettings settings;

    // Room (cm).
    float aktRAUMBREITE = 500.0f;
    float aktRAUMTIEFE = 500.0f;
    float aktRAUMHOEHE = 250.0f;

    // Articles.
    engine::NodeRef aktARTIKEL;
    int Counter = 1000;
    // Article numbers of the plan that the catalogue no longer has. Their articles stand as the
    // placeholder "FRAGEZEICHEN" and keep their numbers in the plan; they are reported once.
    QSet<QString> missingArticles;
    // Findings of the planning check the user has dismissed for this plan ("rule<TAB>node names"); kept
    // beside the plan files.
    QSet<QString> dismissedFindings;
    float aktBREITE = 0.0f;
    float aktHOEHE = 0.0f;
    float aktTIEFE = 0.0f;
    // The plan has changes a save would keep; only a successful save clears it. Every change marks it
    // through markModified(): each stored change of a position record (start-up has the working table
    // report them) and each change of what the plan header takes from the current settings, the room
    // and the sun.
    bool modified = false;
    void markModified() { modified = true; }
    // True from start-up until a plan file has been opened: the position list then lives in the
    // database table and is re-read before each update.
    bool newPlan = true;
    // The plan file this planner last opened or saved, and how that pair looked on disk then; a save
    // over it asks first when another program or planner has changed it since. Empty when unknown.
    QString pairFile;
    QString pairStamp;
    float oldbreite = 0.0f;
    float oldtiefe = 0.0f;
    float oldhoehe = 0.0f;

    // Pointer interaction.
    bool mausdown = false;
    bool dragstart = false;
    bool groupstart = false;
    bool shifted = false;
    bool artikelbewegt = false;
    bool cam3DBEWEGT = false;
    bool sonnemarkiert = false;
    int altx = 0;
    int alty = 0;
    int deltax = 0;
    int deltay = 0;
    float aktOBERKANTE = 99.0f;
    float groupcenterX = 0.0f;
    float groupcenterY = 0.0f;
    PixelRect rectGROUP;
    // The pixel of a press in the viewer while the pointer has not left it by more than a few pixels:
    // moves that close are a shaky click, not a drag.
    std::optional<QPoint> clickPixel;
    // The cursor over the viewer and the one over the whole screen (the latter wins while it is not the
    // default); the window shows them.
    Cursor viewerCursor = Cursor::Default;
    Cursor screenCursor = Cursor::Default;
    // The keyboard focus is inside the object properties panel: only then does a change of its fields
    // apply anything.
    bool panelOBJEKTEIGENSCHAFTENaktiv = false;
    // The size fields of the panel whose texts are refused, by name and separated by blanks: each is
    // reported once while it stays refused.
    QString panelRefusedSize;
    QString artnrPLANEN;
    QString artnr3D;

    // Views. The viewer draws through `currentCamera` (none before the first view is built) on the
    // background colour, with `sceneAmbient` as the light every lit surface receives besides the lights.
    engine::CameraNode* currentCamera = nullptr;
    QColor viewerBackground = Qt::white;
    QColor sceneAmbient = QColor::fromRgbF(0.2f, 0.2f, 0.2f);
    // The viewer's linear fog along the eye axis (from `start` to `end` cm), on only while a shadow or
    // visibility mask is rendered.
    struct ViewerFog {
        bool enabled = false;
        QColor colour = Qt::white;
        float start = 1.0f;
        float end = 10.0f;
    } viewerFog;
    // While above 0, the frames the routines ask for are left out: the rebuild running them draws the
    // finished view itself (views::HeldFrames).
    int heldFrames = 0;
    int aktCAM = 1;
    std::array<CameraSlot, 3> camSlots{CameraSlot{0, 250, 250, 175, 250, 50},
                                       CameraSlot{0, 250, 250, 175, 250, -40},
                                       CameraSlot{0, 250, 250, 175, 250, -130}};

    // The two pictures printing takes of the scene, the planning view and the 3D view; the print
    // preview lays them out until the next print replaces them.
    QImage imageAUFRISS;
    QImage image3D;
    // The photo the user chose to add to the printed pages and the PDF; null for none.
    QImage imageFOTO;

    // Client size of the viewer `viewer3D` in pixels; the window keeps it current, 0 before it exists.
    int viewerWidth = 0;
    int viewerHeight = 0;

    // Lighting response of the furniture materials, applied at start-up.
    float Ambient = 0.3f;
    float Diffuse = 0.5f;
    float Emission = 0.3f;

    QString captionFORM1 = QStringLiteral("DUXO Küchenplaner 17b");
    QString stringPLANUNGSPEICHERN = QStringLiteral("Planung speichern?");

    engine::Node* currentArticle() const { return aktARTIKEL.get(); }
};

} // namespace duxo::planner
