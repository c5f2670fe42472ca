; --help says where the option names are listed.
; COMMAND-LINE: --help
; STDOUT-CONTAINS: --help=options
(check-sat)
