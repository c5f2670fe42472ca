; EXPECT: unknown
; EXPECT: sat
; Patterns and names are read and kept; exists is a negated universal.
(set-logic UF)
(set-option :incremental true)
(declare-sort U 0)
(declare-fun f (U) U)
(declare-fun P (U) Bool)
(push 1)
(assert (forall ((x U)) (! (P (f x)) :pattern ((f x)) :qid ax1)))
(check-sat)
(pop 1)
(assert (exists ((x U)) (! (not (P x)) :qid ax2)))
(check-sat)
