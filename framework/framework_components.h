#pragma once

// Registers the framework's component types for templates and scene files.
// Safe to call more than once.
void RegisterFrameworkComponents();
