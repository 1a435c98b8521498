#pragma once
// The autoload step of start-up: every file of Kestrin/Maps/Autoload/ (not
// its sub-folders) is loaded as a map in listing order, each logged
// "| Loading map :<path>" and then "| Load successfull." or "| Load failed.";
// a failure does not stop the others, and the last file that loads is the
// map in place. An empty or missing folder logs
// "| No map found in Autoload folder.".
void LoadAutoloadMaps();
