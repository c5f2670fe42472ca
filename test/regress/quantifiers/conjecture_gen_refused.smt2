; COMMAND-LINE: --conjecture-gen
; EXPECT: (error "conjecture generation (option conjecture-gen) is not yet supported")
; Conjecture generation is not built: asking for it is refused.
(set-logic UF)
(declare-sort U 0)
(check-sat)
