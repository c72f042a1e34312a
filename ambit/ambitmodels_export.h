#ifndef AMBITMODELS_EXPORT_H
#define AMBITMODELS_EXPORT_H

// The models library hides its private copy of the activity manager's
// connection; only the models are visible outside it.
#ifdef AMBITMODELS_BUILDING
#define AMBITMODELS_EXPORT __attribute__((visibility("default")))
#else
#define AMBITMODELS_EXPORT
#endif

#endif
