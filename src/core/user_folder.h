// The per-user folder as the program opens it at start-up.
#pragma once

// Creates the folder if need be and clears out the temporaries that a copy of the game killed
// in the middle of writing one of its files left behind; false when the folder cannot be made.
bool open_user_folder();
