// The compilation that precompiles a set of headers (cmake/Aplic.cmake).
