; COMMAND-LINE: --verbose --stats-internal --stats-every-query
; EXPECT: unsat
; STDERR-CONTAINS: Ignoring annotated quantified formula based on alpha equivalence: (forall ((x2 U) (y2 U)) (!
; STDERR-CONTAINS: QuantifiersEngine::Reductions_Alpha_Equivalence = 2
; Renamed copies of a quantified formula are reduced to the first one, so
; the negated copy conflicts with it at once; an annotated copy is reduced
; all the same, with a message.
(set-logic UF)
(declare-sort U 0)
(declare-fun P (U) Bool)
(declare-fun Q (U U) Bool)
(declare-fun f (U) U)
(assert (forall ((x U) (y U)) (or (P (f x)) (Q y (f x)))))
(assert (forall ((x2 U) (y2 U)) (! (or (P (f x2)) (Q y2 (f x2))) :pattern ((f x2)))))
(assert (not (forall ((x3 U) (y3 U)) (or (P (f x3)) (Q y3 (f x3))))))
(check-sat)
