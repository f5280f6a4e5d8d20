#pragma once

// Whether Qt's event loop on this thread is GLib's. The sensor's replies
// and removal arrive on the GLib main context, and the driver runs that
// context while it waits; under another dispatcher Qt's own events would not
// run then, nor the sensor's between samples.
bool UsesGLibEventDispatcher();
