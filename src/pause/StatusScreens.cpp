// Filled in with the pause menu.
