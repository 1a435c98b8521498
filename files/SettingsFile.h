#pragma once
// Kestrin/settings.xml and the Editor's settings values (camera speed,
// field of view, fine-tuning speed, menu key).

// Reads the file into the Editor once at start-up, value by value with
// defaults; problems go to the log and an error window. Never fails.
void LoadSettings();

// Writes the file from the Editor's values and the given camera speed (the
// free camera's). The file is replaced only once the new one is written
// whole; a failure is logged and the old file stays.
void SaveSettings(float cameraSpeed);
