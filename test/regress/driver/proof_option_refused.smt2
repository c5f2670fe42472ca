; An option that needs proofs is refused on the command line too.
; COMMAND-LINE: --produce-unsat-cores
; EXIT: 1
; EXPECT-STDERR: tovra: producing proofs is not yet supported
(check-sat)
