; COMMAND-LINE: --partial-triggers --output=trigger --miniscope-quant=off --var-ineq-elim-quant=false
; EXPECT: (trigger (forall ((x U) (y Int)) (or (P x) (>= y 1))) ((not (= (P x) true))) :simple)
; EXPECT: (no-trigger (forall ((x U) (y Int)) (or (P x) (>= y 1))))
; EXPECT: (user-trigger (forall ((x U)) (! (forall ((y Int)) (or (P x) (>= y 1))) :pattern ((not (P x))))) ((not (= (P x) true))) :simple)
; EXPECT: (no-trigger (forall ((y Int)) (or (P a) (>= y 1))))
; EXPECT: unknown
; The quantifier rewriter would drop y (its only literal is a bound) and
; split the formula; with those steps off, no term covers y: the formula is reduced to a nested one whose outer
; variable the trigger P(x) covers; its instance for a is a universal over
; y alone, which no trigger can instantiate.
(set-logic UFLIA)
(declare-sort U 0)
(declare-fun P (U) Bool)
(declare-fun a () U)
(assert (forall ((x U) (y Int)) (or (P x) (> y 0))))
(assert (not (P a)))
(check-sat)
