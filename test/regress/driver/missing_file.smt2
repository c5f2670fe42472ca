; An input file that does not exist gives the system's reason.
; COMMAND-LINE: {file}.missing
; EXIT: 2
; STDERR-CONTAINS: .smt2.missing': No such file or directory
(check-sat)
