#pragma once
// One binder function per area of the script library, each in its own file
// entities/Library<Area>.cpp. LibraryBinders (entities/Binders.cpp) calls
// them all, so an area only ever edits its own file.
class BinderTable;

void BindDecoratorFunctions(BinderTable& t);   // set_bool .. field_exists of every context
void BindEntityFunctions(BinderTable& t);      // entities by handle
void BindPlayerFunctions(BinderTable& t);      // the player
void BindSpawningFunctions(BinderTable& t);    // spawning, clearing, vehicles and boats
void BindPedTaskFunctions(BinderTable& t);     // ped tasks, animations and effects
void BindPedStateFunctions(BinderTable& t);    // ped state, settings and appearance
void BindObjectLightFunctions(BinderTable& t); // the object's and the light's own operations
void BindCameraFunctions(BinderTable& t);      // cameras and screen effects
void BindHudFunctions(BinderTable& t);         // controls, prompts and HUD drawing
void BindWorldFunctions(BinderTable& t);       // world, time, scenario points, scripts, utilities
