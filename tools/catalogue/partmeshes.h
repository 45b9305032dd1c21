#pragma once

#include <engine/mesh.h>

#include <QString>

namespace duxo::tools::meshes {

// Models at the nominal 100 cm that article loading stretches to each part's size.
engine::MeshData carcase();
engine::MeshData board();
engine::MeshData worktop();
engine::MeshData plinth();
engine::MeshData scaledBox();
enum class FrontStyle { Plain, Framed, GripRecessTop, GripRecessBottom, Glazed };
engine::MeshData front(FrontStyle style);

// Handles, mounted on the front face and standing out toward -y. A handle (or knob) beside a door's edge
// starts at its mount point and runs away from that edge into the door (`reach`); a drawer's handle is
// centred on it.
enum class HandleDirection { Horizontal, Vertical };
enum class HandleReach { Centred, Right, Left, Down, Up };
engine::MeshData handle(const QString& form, HandleDirection direction, double length,
                        HandleReach reach = HandleReach::Centred);
engine::MeshData noHandle();

// Parts modelled at their real size: x 0..w, y -d..0, z 0..h.
engine::MeshData planSymbol(double w, double d, double z);
engine::MeshData solid(const QString& name, double w, double d, double h);
engine::MeshData oven(double w, double h, double d);
engine::MeshData hob(double w, double d);
engine::MeshData sink(double w, double d, bool corner);
engine::MeshData hood(double w, double d, double h, bool country);
engine::MeshData fridge(double w, double d, double h);
engine::MeshData washer(double w, double d, double h);
engine::MeshData windowFrame(double w, double h, double d, bool fanlight);
engine::MeshData pane(double w, double h);
engine::MeshData doorFrame(double w, double h, double d);
engine::MeshData doorLeaf(double w, double h, bool hingeLeft);
engine::MeshData chair();
engine::MeshData table(double w, double d, double h);
engine::MeshData vase(double radius, double h);
engine::MeshData bowl(double radius);
engine::MeshData plant(double h);
engine::MeshData picture(double w, double h);
engine::MeshData clock();
engine::MeshData lightStrip(double w);
engine::MeshData spot();
engine::MeshData cameraReset();

} // namespace duxo::tools::meshes
