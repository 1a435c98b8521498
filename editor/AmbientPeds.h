#pragma once
// Clearing the ped pool when ambient peds are switched off.

// Deletes every ped the game lists except the player's ped, the mount the
// player rides and the placed peds; logs how many the game listed.
void ClearAmbientPedPool();
