#pragma once
// What makes the placed forms play: each form's body and physics, its flight mover and rocket
// nozzle, its animator and joystick handler, its moving parts and colour component; and the
// animated robot's fold-up that a change from the robot shows.
namespace content::player {

struct Forms;

void equipForms(Forms& forms);

}  // namespace content::player
