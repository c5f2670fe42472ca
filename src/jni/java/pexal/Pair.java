package pexal;

public class Pair<K, V>
{
  public K first;
  public V second;

  public Pair(K first, V second)
  {
    this.first = first;
    this.second = second;
  }

  @Override
  public boolean equals(Object o)
  {
    if (!(o instanceof Pair))
    {
      return false;
    }
    Pair<?, ?> p = (Pair<?, ?>) o;
    return java.util.Objects.equals(first, p.first)
        && java.util.Objects.equals(second, p.second);
  }

  @Override
  public int hashCode()
  {
    return java.util.Objects.hash(first, second);
  }
}
