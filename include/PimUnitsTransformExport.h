#ifndef PIMUNITSTRANSFORM_EXPORT_H
#define PIMUNITSTRANSFORM_EXPORT_H

// Marks the classes that a host application may use across the library boundary.
// The library itself is built with PIMUNITSTRANSFORM_BUILDING; an in-tree static
// build for white-box tests defines PIMUNITSTRANSFORM_STATIC.
#if defined(PIMUNITSTRANSFORM_STATIC)
#  define PIMUNITSTRANSFORM_EXPORT
#elif defined(_WIN32) || defined(__CYGWIN__)
#  if defined(PIMUNITSTRANSFORM_BUILDING)
#    define PIMUNITSTRANSFORM_EXPORT __declspec(dllexport)
#  else
#    define PIMUNITSTRANSFORM_EXPORT __declspec(dllimport)
#  endif
#else
#  define PIMUNITSTRANSFORM_EXPORT __attribute__((visibility("default")))
#endif

#endif
