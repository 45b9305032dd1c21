#pragma once

#include <QString>

#include <optional>

namespace duxo::planner {
class Planner;
}

namespace duxo::interaction {

// The number in a step box (`editMOVE`, `editROTATE`, `edit3dupdown`, `edit3DMOVE`), read with the
// system's number format. A text that is none is reported with the conversion message in the chosen
// language and gives nothing: the command stops there.
std::optional<float> stepValue(planner::Planner& p, const QString& box);

// Planning panel: step moves along the room axes by `editMOVE` (back toward the front wall, forth
// toward the back wall), of the current article and of every group member; with Shift held the current
// article is copied first and the copy moves.
void button25backClick(planner::Planner& p);
void button25vorClick(planner::Planner& p);
void button25LINKSClick(planner::Planner& p);
void button25RECHTSClick(planner::Planner& p);
// Turns by `editROTATE`, counter-clockwise (links) or clockwise (rechts): the current article about the
// middle of its footprint, the group about the rubber band's centre.
void buttonDREHLINKSClick(planner::Planner& p);
void buttonDREHRECHTSClick(planner::Planner& p);
// Deletes the current article and every group member with their position records.
void buttonPAPIERKORBClick(planner::Planner& p);

// 3D panel: up and down by `edit3dupdown`, left and right by `edit3DMOVE` as the 3D camera looks.
void button3DupClick(planner::Planner& p);
void button3DdownClick(planner::Planner& p);
void button3DLINKSClick(planner::Planner& p);
void button3DRECHTSClick(planner::Planner& p);

} // namespace duxo::interaction
