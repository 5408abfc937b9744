// A target needs one source file to carry a precompiled header.
