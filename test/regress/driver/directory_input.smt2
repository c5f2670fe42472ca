; A directory is no input file.
; COMMAND-LINE: {dir}
; EXIT: 2
; STDERR-CONTAINS: /driver': Is a directory
(check-sat)
