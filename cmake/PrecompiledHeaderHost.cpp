// Compiled only so that its target makes the precompiled header that the
// targets of one kind share (see BuildSpeed.cmake).
