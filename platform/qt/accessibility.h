// Qt's accessibility for the reader's own windows. Private to platform/qt.
#pragma once

// Has Qt ask the reader for the accessible objects of its main windows' surfaces and frames
// (once the application object exists; before it Qt would make its stock objects).
void installReaderAccessibility();
