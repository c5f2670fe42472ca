; An option that needs proofs is refused on the command line too.
; COMMAND-LINE: --produce-proofs
; EXIT: 1
; EXPECT-STDERR: tovra: producing proofs is not yet supported
(check-sat)
