// Filled in with the battles.
