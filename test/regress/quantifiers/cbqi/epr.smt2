; EXPECT: unsat
; An existential over a universal with equalities alone: no trigger exists,
; the conflict finder refutes the instances over the constants.
(set-logic UF)
(declare-sort U 0)
(declare-const a U)
(declare-const b U)
(assert (exists ((x U)) (and (or (= x a) (= x b))
  (forall ((y U)) (or (and (not (= y a)) (not (= y b)))
                      (and (not (= x a)) (not (= x y))))))))
(check-sat)
