; STDOUT-CONTAINS: (forall ((x U) (BOUND_VARIABLE_
; STDOUT-CONTAINS: (or (P x) (R x BOUND_VARIABLE_
; STDOUT-CONTAINS: (forall ((x U)) (or (P x) (not (forall ((y U)) (R x y)))))
; STDOUT-CONTAINS: (or (forall ((BOUND_VARIABLE_
; STDOUT-CONTAINS: (and (P a) (forall ((BOUND_VARIABLE_
; Steps that make fresh variables: prenexing pulls a positive universal out
; of a disjunct, shadow elimination renames a rebound variable, conjunction
; miniscoping copies the variables for each conjunct, conditional splitting
; turns an if-then-else on a solvable condition into clauses.
(set-logic UF)
(declare-sort U 0)
(declare-fun P (U) Bool)
(declare-fun Q (U) Bool)
(declare-fun R (U U) Bool)
(declare-const a U)
(simplify (forall ((x U)) (or (P x) (forall ((y U)) (R x y)))))
(simplify (forall ((x U)) (or (P x) (not (forall ((y U)) (R x y))))))
(simplify (forall ((x U)) (and (P x) (or (P x) (forall ((x U)) (R x x))))))
(simplify (forall ((x U)) (ite (= x a) (P x) (Q x))))
