#pragma once

class CKesmarFormView;

// The run start's own steps shared by its two files.

// A refused start: g_nStartRefused = 1 and the message; the button keeps "启动测量".
void RefuseStart(const char* message);
// The part of the start that belongs to the measuring mode, after the common part.
void StartModePart(CKesmarFormView& view);
