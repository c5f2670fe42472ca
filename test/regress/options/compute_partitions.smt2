; COMMAND-LINE: --incremental=false --compute-partitions=2 --partition-when=climit --partition-strategy=decision-cube
; EXPECT: (not (= a b))
; EXPECT: (not (not (= a b)))
; EXPECT: unknown
; Two partitions split on the first decision, as the SAT solver took it; the lines cover the search
; space, and the answer is unknown: the partitions were not solved.
(set-info :smt-lib-version 2.6)
(set-logic QF_UF)
(declare-sort U 0)
(declare-const a U)
(declare-const b U)
(declare-const c U)
(declare-fun f (U) U)
(assert (or (= a b) (= (f a) c)))
(assert (not (= (f b) c)))
(check-sat)
