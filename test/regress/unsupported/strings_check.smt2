; A term that the core theories type reaches the theory of strings when it
; is checked, and is refused there; the script goes on.
; EXPECT: (error "the theory of strings is not yet supported")
; EXPECT: sat
(set-logic QF_S)
(declare-fun s () String)
(push 1)
(assert (= s "a"))
(check-sat)
(pop 1)
(check-sat)
