; Cores of named and unnamed assertions across user levels; an unnamed
; assertion of a core is not printed.
; COMMAND-LINE: --incremental --produce-unsat-cores --check-unsat-cores
; EXPECT: unsat
; EXPECT: (
; EXPECT: xy
; EXPECT: )
; EXPECT: sat
; EXPECT: unsat
; EXPECT: (
; EXPECT: xy
; EXPECT: fx
; EXPECT: fy
; EXPECT: )
(set-logic QF_UF)
(declare-sort U 0)
(declare-fun f (U) U)
(declare-const x U)
(declare-const y U)
(declare-const z U)
(assert (! (= x y) :named xy))
(assert (! (= z z) :named trivial))
(push 1)
(assert (distinct (f x) (f y)))
(check-sat)
(get-unsat-core)
(pop 1)
(check-sat)
(assert (! (= (f x) z) :named fx))
(assert (! (distinct (f y) z) :named fy))
(assert (! (= x z) :named xz))
(check-sat)
(get-unsat-core)
